// NCVectorMap against a list of (key, value) pairs in insertion order: after
// every operation the map must answer Count, KeyAt and Find for every key
// exactly as the list does, and RemoveAt must take out what the list holds
// at that position. Keys are a few short names,
// some differing only in letter case, so that adds, removes and lookups hit
// and miss often.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "connector/color/nc_vector_map.h"
#include "connector/text/istring.h"
#include "fuzz/fuzz_input.h"

namespace {

void Check(bool condition) {
  if (!condition) {
    __builtin_trap();
  }
}

const char* const kKeys[] = {"List", "Dialog", "NCAll_Common", "list", "A", "B", "C", ""};
const unsigned kKeyCount = sizeof(kKeys) / sizeof(kKeys[0]);

// The values are never dereferenced by the map; these give them identities.
int s_values[16];

typedef std::vector<std::pair<std::string, int*>> Model;

int ModelIndexOf(const Model& model, const std::string& key) {
  for (size_t i = 0; i < model.size(); ++i) {
    if (model[i].first == key) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

void CheckAgainst(const NCVectorMap<IStringT, int*>& map, const Model& model) {
  Check(map.Count() == static_cast<int>(model.size()));
  for (size_t i = 0; i < model.size(); ++i) {
    IStringT key;
    Check(key.Assign("untouched") == S_OK);
    Check(map.KeyAt(static_cast<int>(i), key) == 1);
    Check(model[i].first == key.GetString());
  }
  for (unsigned k = 0; k < kKeyCount; ++k) {
    IStringT key;
    Check(key.Assign(kKeys[k]) == S_OK);
    const int position = ModelIndexOf(model, kKeys[k]);
    Check(map.Find(key) == (position >= 0 ? model[static_cast<size_t>(position)].second : nullptr));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput in(data, size);
  NCVectorMap<IStringT, int*> map;
  Model model;
  while (!in.Done()) {
    const char* name = kKeys[in.Below(kKeyCount)];
    IStringT key;
    Check(key.Assign(name) == S_OK);
    switch (in.Below(5)) {
      case 0:
      case 1: {
        int* value = &s_values[in.Below(16)];
        const bool present = ModelIndexOf(model, name) >= 0;
        Check(map.Add(key, value) == (present ? S_FALSE : S_OK));
        if (!present) {
          model.emplace_back(name, value);
        }
        break;
      }
      case 2: {
        // Mostly the key's own position, sometimes any, in range or not.
        const int position = in.Below(2) == 0 ? ModelIndexOf(model, name)
                                              : static_cast<int>(in.Below(12)) - 2;
        const bool inRange = position >= 0 && position < static_cast<int>(model.size());
        IStringT out;
        Check(out.Assign("untouched") == S_OK);
        int* value = nullptr;
        Check(map.RemoveAt(position, &out, &value) == (inRange ? 1 : 0));
        if (inRange) {
          Check(model[static_cast<size_t>(position)].first == out.GetString());
          Check(model[static_cast<size_t>(position)].second == value);
          model.erase(model.begin() + position);
        } else {
          Check(out == "untouched" && value == nullptr);
        }
        break;
      }
      case 3: {
        // Out-of-range positions answer 0 and leave the out key alone.
        const int position = static_cast<int>(in.Below(12)) - 2;
        IStringT out;
        Check(out.Assign("untouched") == S_OK);
        const bool inRange = position >= 0 && position < static_cast<int>(model.size());
        Check(map.KeyAt(position, out) == (inRange ? 1 : 0));
        Check(inRange ? model[static_cast<size_t>(position)].first == out.GetString()
                      : out == "untouched");
        break;
      }
      default:
        if (in.Below(4) == 0) {
          map.Clear();
          model.clear();
        }
        break;
    }
    CheckAgainst(map, model);
  }
  return 0;
}
