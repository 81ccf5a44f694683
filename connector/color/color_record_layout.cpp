// The colour records' layout, fixed for each bitness because a host hands
// tables of its own across the interface in exactly this form: the fields in
// their declared order, integers of 32 bits, pointers of the process's width,
// and on 64 bits the padding that the pointers' alignment puts after a
// trailing count. A host compiled for the same bitness agrees byte for byte.
#include <cstddef>

#include "connector/color/color_records.h"

namespace {

constexpr bool k64Bit = sizeof(void*) == 8;
static_assert(sizeof(void*) == 4 || k64Bit, "the records know 32-bit and 64-bit pointers only");

constexpr std::size_t ByBitness(std::size_t on32, std::size_t on64) {
  return k64Bit ? on64 : on32;
}

static_assert(sizeof(ColorParam) == 8 && offsetof(ColorParam, value) == 4,
              "ColorParam: kind, value");
static_assert(sizeof(ColorEntry) == 12 && offsetof(ColorEntry, param) == 4,
              "ColorEntry: index, param, 12 bytes in both bitnesses");

static_assert(sizeof(CategoryColors) == ByBitness(12, 24),
              "CategoryColors: 12 bytes, 24 on 64 bits");
static_assert(offsetof(CategoryColors, rows) == ByBitness(4, 8) &&
                  offsetof(CategoryColors, count) == ByBitness(8, 16),
              "CategoryColors: name, rows, count");

static_assert(sizeof(SchemeColors) == ByBitness(12, 24), "SchemeColors: 12 bytes, 24 on 64 bits");
static_assert(offsetof(SchemeColors, rows) == ByBitness(4, 8) &&
                  offsetof(SchemeColors, count) == ByBitness(8, 16),
              "SchemeColors: name, rows, count");

static_assert(sizeof(SchemeTable) == ByBitness(8, 16) &&
                  offsetof(SchemeTable, count) == ByBitness(4, 8),
              "SchemeTable: rows, count");

static_assert(sizeof(SchemeNameEntry) == ByBitness(8, 16) &&
                  offsetof(SchemeNameEntry, displayName) == ByBitness(4, 8),
              "SchemeNameEntry: name, display name");

static_assert(sizeof(SchemeNameTable) == ByBitness(8, 16) &&
                  offsetof(SchemeNameTable, count) == ByBitness(4, 8),
              "SchemeNameTable: rows, count");

}  // namespace
