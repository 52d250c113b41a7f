// A record's stored fields as a table, one row per member. The scene file's lines, their
// reading, the state dump and the fuzzer walk such tables with VisitField instead of naming
// the members one by one, so a row added to a table is written, read, dumped and compared.
#pragma once

#include <concepts>
#include <cstdint>
#include <type_traits>

// How a field is stored: a flag as 0 or 1, an integer, a number as a double.
enum class FieldKind : uint8_t { kFlag, kInteger, kNumber };

// One field of `Record`. The kind follows from the member's type, and exactly the pointer of
// that kind is set, so a row cannot name a member of one type and a kind of another.
template <class Record>
struct Field {
    const char* name;
    FieldKind kind;
    bool Record::*flag = nullptr;
    int32_t Record::*integer = nullptr;
    double Record::*number = nullptr;

    constexpr Field(const char* n, bool Record::*m) : name(n), kind(FieldKind::kFlag), flag(m) {}
    constexpr Field(const char* n, int32_t Record::*m) : name(n), kind(FieldKind::kInteger), integer(m) {}
    constexpr Field(const char* n, double Record::*m) : name(n), kind(FieldKind::kNumber), number(m) {}
};

// Calls `visit` with the field's member pointer (bool, int32_t or double Record::*) and returns
// what it returns: for work on two records at once, such as comparing them.
template <class Record, class Visit>
constexpr decltype(auto) VisitMember(const Field<Record>& f, Visit&& visit) {
    if (f.kind == FieldKind::kFlag) return visit(f.flag);
    if (f.kind == FieldKind::kInteger) return visit(f.integer);
    return visit(f.number);
}

// Calls `visit` with the field's value in `object` (the record or one built on it) as bool&,
// int32_t& or double&, const when `object` is, and returns what it returns.
template <class Record, class Object, class Visit>
requires std::derived_from<std::remove_const_t<Object>, Record>
constexpr decltype(auto) VisitField(const Field<Record>& f, Object& object, Visit&& visit) {
    return VisitMember(f, [&](auto member) -> decltype(auto) { return visit(object.*member); });
}
