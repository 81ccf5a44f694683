// IStringT against std::string: a few values are built, copied, assigned
// (from narrow and wide text, BSTRs, one another, themselves and their own
// text) and compared in an order the fuzz bytes choose. After every step each
// value must hold exactly its model's bytes, so copies that share storage must
// never see one another's changes.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "connector/base/platform.h"
#include "connector/text/istring.h"
#include "fuzz/fuzz_input.h"

namespace {

const int kSlots = 4;

void Check(bool condition) {
  if (!condition) {
    __builtin_trap();
  }
}

std::vector<WCHAR> Wide(const std::string& text) {
  std::vector<WCHAR> wide(text.begin(), text.end());
  wide.push_back(0);
  return wide;
}

void CheckValue(const IStringT& value, const std::string& model) {
  const char* text = value.GetString();
  Check(text != nullptr);
  Check(value.GetLength() == static_cast<int>(model.size()));
  Check(value.IsEmpty() == model.empty());
  Check(std::memcmp(text, model.c_str(), model.size() + 1) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput in(data, size);
  IStringT values[kSlots];
  std::string models[kSlots];
  // A text pointer taken from a value stays valid, and keeps its text, until
  // that value itself changes.
  const char* held = values[0].GetString();
  std::string heldModel;
  int heldSlot = 0;

  while (!in.Done()) {
    const int a = static_cast<int>(in.Below(kSlots));
    const int b = static_cast<int>(in.Below(kSlots));
    bool changes = true;
    switch (in.Below(12)) {
      case 0: {
        const std::string text = in.Text(24);
        Check(values[a].Assign(text.c_str()) == S_OK);
        models[a] = text;
        break;
      }
      case 1:
        Check(values[a].Assign(static_cast<const char*>(nullptr)) == S_OK);
        models[a].clear();
        break;
      case 2: {
        const std::string text = in.Text(24);
        const std::vector<WCHAR> wide = Wide(text);
        Check(values[a].Assign(wide.data()) == S_OK);
        models[a] = text;
        break;
      }
      case 3: {
        // A BSTR is read up to its first NUL; its length prefix is ignored.
        std::string text = in.Text(24);
        if (!text.empty() && in.Below(2) == 0) {
          text[in.Below(static_cast<unsigned>(text.size()))] = '\0';
        }
        std::vector<WCHAR> wide = Wide(text);
        BSTR bstr = in.Below(4) == 0
                        ? nullptr
                        : SysAllocStringLen(wide.data(), static_cast<UINT>(text.size()));
        Check(values[a].Assign(bstr) == S_OK);
        models[a] = bstr == nullptr ? std::string() : std::string(text.c_str());
        SysFreeString(bstr);
        break;
      }
      case 4:
        values[a] = values[b];
        models[a] = models[b];
        break;
      case 5: {
        IStringT copy(values[b]);
        values[a] = std::move(copy);
        models[a] = models[b];
        break;
      }
      case 6: {
        // From a pointer into the value's own text.
        const unsigned offset = in.Below(static_cast<unsigned>(models[a].size()) + 1);
        Check(values[a].Assign(values[a].GetString() + offset) == S_OK);
        models[a] = models[a].substr(offset);
        break;
      }
      case 7: {
        changes = false;
        Check((values[a] == values[b]) == (models[a] == models[b]));
        Check((values[a] != values[b]) == (models[a] != models[b]));
        Check((values[a] < values[b]) == (models[a] < models[b]));
        Check((values[a] == models[b].c_str()) == (models[a] == models[b]));
        Check((values[a] != models[b].c_str()) == (models[a] != models[b]));
        break;
      }
      case 8: {
        // A copy of another value's text, made afresh rather than shared.
        Check(values[a].Assign(values[b].GetString()) == S_OK);
        models[a] = models[b];
        break;
      }
      case 9: {
        // A string resource identifier in the pointer's place is never read;
        // the library's module has no string table.
        const uintptr_t id = 1 + in.Below(256) * 255;
        if (in.Below(2) == 0) {
          Check(values[a].Assign(reinterpret_cast<const char*>(id)) == S_OK);
        } else {
          Check(values[a].Assign(reinterpret_cast<const WCHAR*>(id)) == S_OK);
        }
        models[a].clear();
        break;
      }
      case 10: {
        IStringT moved(values[b]);
        IStringT target(std::move(moved));
        moved = values[a];  // a moved-from value can still be assigned
        values[a] = target;
        models[a] = models[b];
        break;
      }
      default:
        changes = false;
        held = values[a].GetString();
        heldModel = models[a];
        heldSlot = a;
        break;
    }
    if (changes && a == heldSlot) {
      held = values[a].GetString();
      heldModel = models[a];
    }
    for (int i = 0; i < kSlots; ++i) {
      CheckValue(values[i], models[i]);
    }
    Check(std::strcmp(held, heldModel.c_str()) == 0);
  }
  return 0;
}
