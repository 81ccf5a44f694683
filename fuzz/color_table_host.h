// The host of the colour table fuzz target: the tables it installs, in
// storage of their own that stays where it is until the host frees it, and
// every change a host may make to them in place. Each record has room for
// more rows than it counts, so that a count can be raised in place; each
// name has a buffer of its own, so that a name's bytes can change in its
// storage; a name's pointer may also be null or a string resource id.
//
// The fuzz bytes decide what each table holds and which change comes next.
#pragma once

#include <cstdint>
#include <cstring>

#include "connector/color/color_records.h"
#include "fuzz/fuzz_input.h"

namespace color_host {

// Texts that names are made of: few, so that they repeat, yet more than the
// cache holds, so that it evicts, and more than a scheme's categories, so
// that a category can be renamed to a name that its scheme does not hold.
const char* const kTexts[] = {"Normal", "Dialog", "List", "NCAll_Common", "A", "B", "C", "D", "E",
                              "F",      "G",      ""};
const unsigned kTextCount = sizeof(kTexts) / sizeof(kTexts[0]);
// Room for the longest text.
const unsigned kNameCapacity = 16;

// Pointer values that are not text: null, and string resource ids.
inline const char* NotText(FuzzInput& in) {
  static const uintptr_t kValues[] = {0, 1, 2, 0xFFFF};
  return reinterpret_cast<const char*>(kValues[in.Below(4)]);
}

// Mostly "Normal", the scheme a new table starts with, so that the table's
// scheme is mostly one the tables hold.
inline const char* SchemeText(FuzzInput& in) {
  return in.Below(8) != 0 ? "Normal" : kTexts[in.Below(kTextCount)];
}

// Usually the real number of records; sometimes 0, a negative count, or
// another count the storage has room for.
inline int32_t Count(FuzzInput& in, int32_t real, int32_t capacity) {
  switch (in.Below(16)) {
    case 0: return 0;
    case 1: return -1 - static_cast<int32_t>(in.Below(3));
    case 2: return static_cast<int32_t>(in.Below(static_cast<unsigned>(capacity) + 1));
    default: return real;
  }
}

// A name in a buffer of its own, and the pointer a record holds for it.
struct Name {
  char text[kNameCapacity];

  void Write(const char* value) { std::strcpy(text, value); }
  // Mostly the buffer, sometimes null or a string resource id.
  const char* Pointer(FuzzInput& in) const { return in.Below(12) == 0 ? NotText(in) : text; }
};

// One scheme table.
class SchemeTableStorage {
 public:
  static const int kSchemes = 3;
  static const int kCategories = 10;
  static const int kEntries = 7;

  explicit SchemeTableStorage(FuzzInput& in) { Fill(in); }
  SchemeTableStorage(const SchemeTableStorage&) = delete;
  SchemeTableStorage& operator=(const SchemeTableStorage&) = delete;

  const SchemeTable* Table() const { return &m_table; }

  // Writes every record anew, in the same storage: the table freed and made
  // again at the same address.
  void Fill(FuzzInput& in) {
    const int32_t schemes = 1 + static_cast<int32_t>(in.Below(kSchemes));
    for (int s = 0; s < kSchemes; ++s) {
      // The schemes past the count are written too, without bytes, so that
      // raising the count shows rows that hold something.
      FillScheme(in, s, s < schemes);
    }
    m_table.rows = m_rows;
    m_table.count = Count(in, schemes, kSchemes);
  }

  // One change in place, of a kind and at a place that the bytes choose.
  void Change(FuzzInput& in) {
    // Mostly the first scheme, which is mostly the table's current one.
    Scheme& scheme = m_schemes[in.Below(4) == 0 ? in.Below(kSchemes) : 0];
    SchemeColors& schemeRow = m_rows[&scheme - m_schemes];
    const unsigned c = in.Below(kCategories);
    Category& category = scheme.categories[c];
    CategoryColors& categoryRow = scheme.rows[c];
    m_changed = &category;
    switch (in.Below(11)) {
      case 0:
      case 9: category.name.Write(kTexts[in.Below(kTextCount)]); break;
      case 1: categoryRow.name = category.name.Pointer(in); break;
      case 2: scheme.name.Write(SchemeText(in)); break;
      case 3: schemeRow.name = scheme.name.Pointer(in); break;
      case 4: categoryRow.count = Count(in, categoryRow.count + 1, kEntries); break;
      case 5: schemeRow.count = Count(in, schemeRow.count + 1, kCategories); break;
      case 6: m_table.count = Count(in, m_table.count + 1, kSchemes); break;
      case 7: {
        const unsigned r = in.Below(kEntries);
        FillEntry(in, category, r);
        break;
      }
      case 10: {
        // Two schemes trade places.
        SchemeColors& other = m_rows[in.Below(kSchemes)];
        const SchemeColors held = schemeRow;
        schemeRow = other;
        other = held;
        break;
      }
      default: {
        // Two rows trade places: the same records, in another order.
        CategoryColors& other = scheme.rows[in.Below(kCategories)];
        const CategoryColors held = categoryRow;
        categoryRow = other;
        other = held;
        break;
      }
    }
    // Counts beyond the storage are not a legal host's.
    Clamp(&categoryRow.count, kEntries);
    Clamp(&schemeRow.count, kCategories);
    Clamp(&m_table.count, kSchemes);
  }

  // A pointer to one of the table's own names, to hand back as an argument.
  const char* SomeName(FuzzInput& in) const {
    const Scheme& scheme = m_schemes[in.Below(kSchemes)];
    return in.Below(2) == 0 ? scheme.name.text : CategoryName(in);
  }
  // The text a category of the table is named now: a host asks for the
  // categories its tables hold, above all the one it changed last.
  const char* CategoryName(FuzzInput& in) const {
    if (in.Below(2) == 0) {
      return m_changed->name.text;
    }
    const Scheme& scheme = m_schemes[in.Below(4) == 0 ? in.Below(kSchemes) : 0];
    return scheme.categories[in.Below(kCategories)].name.text;
  }

 private:
  struct Category {
    Name name;
    ColorEntry entries[kEntries];
  };
  struct Scheme {
    Name name;
    Category categories[kCategories];
    CategoryColors rows[kCategories];
  };

  static void Clamp(int32_t* count, int32_t capacity) {
    if (*count > capacity) {
      *count = capacity;
    }
  }

  void FillScheme(FuzzInput& in, int s, bool fromBytes) {
    Scheme& scheme = m_schemes[s];
    // Mostly more categories than the cache holds, so that queries evict;
    // sometimes few.
    const int32_t categories =
        !fromBytes ? 0
                   : static_cast<int32_t>(in.Below(4) == 0 ? in.Below(kCategories + 1)
                                                           : 6 + in.Below(kCategories - 5));
    for (int c = 0; c < kCategories; ++c) {
      const bool live = c < categories;
      Category& category = scheme.categories[c];
      const int32_t entries = live ? static_cast<int32_t>(in.Below(kEntries)) : 0;
      for (int r = 0; r < kEntries; ++r) {
        if (r < entries) {
          FillEntry(in, category, static_cast<unsigned>(r));
        } else {
          // Room for a raised count: distinct indices past the ones above.
          category.entries[r].index = static_cast<NCAColorIndex>(2 * r);
          category.entries[r].param.kind = kFixedColorKind;
          category.entries[r].param.value = 0x00010203u * static_cast<unsigned>(r + 1);
        }
      }
      // Mostly distinct names, so that a scheme holds enough categories to
      // fill the cache; sometimes any name.
      category.name.Write(live && in.Below(4) == 0 ? kTexts[in.Below(kTextCount)]
                                                   : kTexts[c % (kTextCount - 1)]);
      CategoryColors& row = scheme.rows[c];
      row.name = live ? category.name.Pointer(in) : category.name.text;
      row.rows = category.entries;
      row.count = live ? Count(in, entries, kEntries) : 0;
    }
    scheme.name.Write(fromBytes ? SchemeText(in) : "Normal");
    m_rows[s].name = fromBytes ? scheme.name.Pointer(in) : scheme.name.text;
    m_rows[s].rows = scheme.rows;
    m_rows[s].count = fromBytes ? Count(in, categories, kCategories) : 0;
  }

  // Distinct indices, ascending with gaps, but now and then an earlier
  // row's index again, which refuses the whole category.
  static void FillEntry(FuzzInput& in, Category& category, unsigned r) {
    ColorEntry& entry = category.entries[r];
    const int32_t fresh = 2 * static_cast<int32_t>(r) - 1 + static_cast<int32_t>(in.Below(2));
    entry.index = static_cast<NCAColorIndex>(
        r > 0 && in.Below(8) == 0 ? category.entries[in.Below(r)].index : fresh);
    entry.param.kind = in.Below(3);
    // One byte a colour, so that the tables leave bytes for the calls.
    entry.param.value = entry.param.kind == kSystemColorKind ? in.Below(32)
                                                             : in.Byte() * 0x00010101u;
  }

  Scheme m_schemes[kSchemes];
  SchemeColors m_rows[kSchemes];
  SchemeTable m_table;
  // The category whose records the last change was at.
  const Category* m_changed = &m_schemes[0].categories[0];
};

// The scheme-name table: the library only hands its names back, so any
// pointer will do, text or not.
class SchemeNameTableStorage {
 public:
  static const int kRows = 4;

  explicit SchemeNameTableStorage(FuzzInput& in) { Fill(in); }
  SchemeNameTableStorage(const SchemeNameTableStorage&) = delete;
  SchemeNameTableStorage& operator=(const SchemeNameTableStorage&) = delete;

  const SchemeNameTable* Table() const { return &m_table; }

  void Fill(FuzzInput& in) {
    const int32_t rows = static_cast<int32_t>(in.Below(kRows));
    for (int i = 0; i < kRows; ++i) {
      FillRow(in, i);
    }
    m_table.rows = m_rows;
    m_table.count = Count(in, rows, kRows);
  }

  void Change(FuzzInput& in) {
    switch (in.Below(3)) {
      case 0: FillRow(in, static_cast<int>(in.Below(kRows))); break;
      case 1: m_names[in.Below(2 * kRows)].Write(kTexts[in.Below(kTextCount)]); break;
      default: m_table.count = Count(in, m_table.count + 1, kRows); break;
    }
    if (m_table.count > kRows) {
      m_table.count = kRows;
    }
  }

 private:
  void FillRow(FuzzInput& in, int i) {
    Name& name = m_names[2 * i];
    Name& displayName = m_names[2 * i + 1];
    name.Write(SchemeText(in));
    displayName.Write(kTexts[in.Below(kTextCount)]);
    m_rows[i].name = name.Pointer(in);
    m_rows[i].displayName = displayName.Pointer(in);
  }

  Name m_names[2 * kRows];
  SchemeNameEntry m_rows[kRows];
  SchemeNameTable m_table;
};

}  // namespace color_host
