/*
 * Builds number text by placing the digits by hand. Both functions first get a bare run of digits,
 * then append the sign, separators and padding zeros around it. Nothing is kept between calls.
 */
#include "platform/core/numberFormat.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace platform {

std::string formatN0(long long value) {
    // Unsigned, so the most negative value has a magnitude too.
    unsigned long long magnitude =
        value < 0 ? 0ull - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    std::string digits = std::to_string(magnitude);
    std::string out;
    out.reserve(digits.size() + digits.size() / 3 + 1);
    if (value < 0) out.push_back('-');
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever a multiple of three digits is left: in 1234567 that is at i = 1
        // (six left) and i = 4 (three left). Testing i > 0 keeps 123456 from starting with a
        // comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return out;
}

std::string formatGeneral(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    if (value == 0.f) return std::signbit(value) ? "-0" : "0";

    // Seven significant digits, correctly rounded by printf, as "d.dddddde±x".
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.6e", static_cast<double>(value));
    const char* p = buffer;
    std::string out;
    if (*p == '-') {
        out.push_back('-');
        ++p;
    }
    std::string digits;
    for (; *p && *p != 'e'; ++p)
        if (*p != '.') digits.push_back(*p);
    // The loop above stopped on the 'e', so the signed exponent starts one past it: 1234.5 prints
    // as "1.234500e+03", giving digits "1234500" and exponent 3.
    const int exponent = std::atoi(p + 1);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    // Built with appends only: GCC 12 at -O3 misreads chains of string + as overlapping copies.
    if (exponent >= 7 || exponent < -4) {
        out.push_back(digits[0]);
        if (digits.size() > 1) {
            out.push_back('.');
            out.append(digits, 1);
        }
        char tail[16];
        std::snprintf(tail, sizeof tail, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        out.append(tail);
        return out;
    }
    if (exponent < 0) {
        out.append("0.");
        // 0.00123 has exponent -3 and digits "123", so two zeros go in between.
        out.append(size_t(-exponent - 1), '0');
        out.append(digits);
        return out;
    }
    // 1234.5 has exponent 3, so "12345" splits after four digits; 1200 was trimmed to "12" and
    // gets two zeros back.
    const size_t integerDigits = size_t(exponent) + 1;
    if (digits.size() <= integerDigits) {
        out.append(digits);
        out.append(integerDigits - digits.size(), '0');
        return out;
    }
    out.append(digits, 0, integerDigits);
    out.push_back('.');
    out.append(digits, integerDigits);
    return out;
}

} // namespace platform
