/*
 * Records, once per component class, where the Ref members lie inside an object and, when asked,
 * the values its constructor left. A scan installs itself in a global hook while the first object
 * is built, notes the Refs whose addresses fall inside that object, and finish turns them into
 * offsets in one shared table. A class keeps just a start index and a count into the table, so
 * entries are appended and never moved.
 */
#include "platform/core/componentType.hpp"

#include "platform/core/component.hpp"
#include "platform/core/fields.hpp"
#include "platform/core/log.hpp"

#include <array>
#include <deque>
#include <string>

namespace platform::detail {
namespace {

// One table for the fields of every class, so finding them never allocates (the first object of
// a class may be spawned in the middle of a run).
struct FieldTable {
    std::array<RefField, 4096> fields;
    uint32_t used = 0;
};

FieldTable& fieldTable() {
    static FieldTable table;
    return table;
}

class DefaultKeeper : public FieldVisitor {
  public:
    explicit DefaultKeeper(std::vector<FieldDefault>& defaults) : defaults_(defaults) {}

    void value(std::string_view name, const std::string& text) override {
        defaults_.push_back({std::string(name), text});
    }

  private:
    std::vector<FieldDefault>& defaults_;
};

} // namespace

void keepFieldDefaults(ComponentType& type, const Component& component) {
    static std::deque<std::vector<FieldDefault>> kept; // one per class; a deque never moves them
    // A second call for a class returns here, so the values of its first object stay its defaults.
    if (type.defaults || !type.describe) return;
    type.defaults = &kept.emplace_back();
    DefaultKeeper keeper(*type.defaults);
    type.describe(component, keeper);
}

// In "[with T = ns::Ball; U = int]" the text after "T = " is cut at ';' to "ns::Ball" and then to
// "Ball". The depth count skips a "::" inside template arguments, so "ns::Box<ns::Ball>" gives
// "Box<ns::Ball>".
std::string_view typeNameFromSignature(std::string_view signature) {
    const size_t start = signature.find("T = ");
    const size_t end = signature.rfind(']');
    if (start == std::string_view::npos || end == std::string_view::npos || end < start) return signature;
    std::string_view name = signature.substr(start + 4, end - start - 4);
    if (const size_t more = name.find(';'); more != std::string_view::npos) name = name.substr(0, more);
    // Drop the namespaces: everything up to the last "::" outside template arguments.
    int depth = 0;
    size_t unqualified = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '<') ++depth;
        if (name[i] == '>') --depth;
        if (depth == 0 && name.compare(i, 2, "::") == 0) unqualified = i + 2;
    }
    return name.substr(unqualified);
}

const RefField* refFields(const ComponentType& type) {
    return fieldTable().fields.data() + type.firstField;
}

RefFieldScan::RefFieldScan(const void* begin, size_t size)
    : begin_(static_cast<const char*>(begin)), end_(begin_ + size), previous_(activeRefFieldScan) {
    // Scans nest like a stack: a component built inside another's constructor gets its own scan,
    // and the destructor hands the hook back to the outer one.
    activeRefFieldScan = this;
}

RefFieldScan::~RefFieldScan() {
    activeRefFieldScan = previous_;
}

void RefFieldScan::note(const void* field, RefFieldReader read, bool list) {
    const char* at = static_cast<const char*>(field);
    if (at < begin_ || at >= end_) return; // a local or another object's Ref
    if (count_ == capacity) {
        overflowed_ = true;
        return;
    }
    fields_[count_] = field;
    readers_[count_] = read;
    lists_[count_] = list;
    ++count_;
}

void RefFieldScan::finish(ComponentType& type, const Component& component) {
    // Set before the overflow check, so a class with too many Refs is not scanned again; its
    // fieldCount stays 0.
    type.fieldsKnown = true;
    FieldTable& table = fieldTable();
    if (overflowed_ || table.used + count_ > table.fields.size()) {
        Log::warning("component " + std::string(type.name) + ": too many Ref fields to list");
        return;
    }
    const char* base = reinterpret_cast<const char*>(&component);
    type.firstField = table.used;
    type.fieldCount = static_cast<uint32_t>(count_);
    for (size_t i = 0; i < count_; ++i)
        table.fields[table.used++] = {static_cast<const char*>(fields_[i]) - base, readers_[i], lists_[i]};
}

} // namespace platform::detail
