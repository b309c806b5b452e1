/*
 * Converts stored column values to the type the caller asks for, trying the variant's alternatives
 * in turn and ending in zero or an empty result.
 */
#include "server/database.hpp"

#include <charconv>

namespace server {

std::int64_t Row::integer(std::size_t i) const {
    const Value& v = values_.at(i);
    if (auto p = std::get_if<std::int64_t>(&v)) return *p;
    if (auto p = std::get_if<double>(&v)) return static_cast<std::int64_t>(*p);
    if (auto p = std::get_if<std::string>(&v)) {
        std::int64_t out = 0;
        // Parsing stops at the first character that doesn't fit, so "12abc" gives 12; with no
        // leading number, or one out of range, out keeps its 0.
        std::from_chars(p->data(), p->data() + p->size(), out);
        return out;
    }
    // NULL and blobs both end here, so a caller that must tell NULL from 0 asks isNull() first.
    return 0;
}

double Row::real(std::size_t i) const {
    const Value& v = values_.at(i);
    if (auto p = std::get_if<double>(&v)) return *p;
    if (auto p = std::get_if<std::int64_t>(&v)) return static_cast<double>(*p);
    if (auto p = std::get_if<std::string>(&v)) return std::strtod(p->c_str(), nullptr);
    return 0;
}

std::string Row::text(std::size_t i) const {
    const Value& v = values_.at(i);
    if (auto p = std::get_if<std::string>(&v)) return *p;
    if (auto p = std::get_if<std::int64_t>(&v)) return std::to_string(*p);
    if (auto p = std::get_if<Bytes>(&v)) return std::string(p->data.begin(), p->data.end());
    // A double isn't converted: it reads as empty, like NULL.
    return {};
}

std::vector<std::uint8_t> Row::bytes(std::size_t i) const {
    const Value& v = values_.at(i);
    if (auto p = std::get_if<Bytes>(&v)) return p->data;
    if (auto p = std::get_if<std::string>(&v)) return {p->begin(), p->end()};
    return {};
}

} // namespace server
