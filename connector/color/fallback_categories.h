// The categories a colour query falls back to: when the category it names
// has no colour for the index (an unknown category, or an index the category
// lacks), each of these is asked in turn, and the first colour found is the
// answer. A query that names no category (null or empty) asks only these.
#pragma once

constexpr const char* kFallbackCategories[] = {"NCAll_Common"};
constexpr int kFallbackCount = sizeof(kFallbackCategories) / sizeof(kFallbackCategories[0]);
