// The narrow string value: empty values, comparison, assignment, sharing of
// storage between copies, and failures.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "connector/text/istring.h"
#include "tests/support/allocation_hooks.h"
#include "tests/support/com_test_support.h"
#include "tests/support/names.h"

namespace {

// The null check is an ASSERT because the next line reads through the pointer. It returns from
// this helper only, so the calling test carries on after a failure.
void ExpectEmpty(const IStringT& value) {
  EXPECT_EQ(value.GetLength(), 0);
  EXPECT_TRUE(value.IsEmpty());
  ASSERT_NE(value.GetString(), nullptr);
  EXPECT_EQ(value.GetString()[0], '\0');
}

// Each case sits in its own block so that its trace ends with it and its temporary is destroyed
// while allocations are still being counted.
TEST(IStringTest, NullAndEmptyTextGiveTheEmptyValueWithoutStorage) {
  ScopedAllocationFailure watch(0);
  {
    SCOPED_TRACE("default");
    ExpectEmpty(IStringT());
  }
  {
    SCOPED_TRACE("null narrow");
    ExpectEmpty(Name(static_cast<const char*>(nullptr)));
  }
  {
    SCOPED_TRACE("null wide");
    ExpectEmpty(Name(static_cast<const WCHAR*>(nullptr)));
  }
  {
    SCOPED_TRACE("empty narrow");
    ExpectEmpty(Name(""));
  }
  {
    SCOPED_TRACE("empty wide");
    ExpectEmpty(Name(WIDE("")));
  }
  EXPECT_EQ(watch.Requests(), 0) << "the empty value must not allocate";
}

// Both values hold text first, so the null has something to clear. The cast picks the narrow
// overload; the second half uses a BSTR variable, for which null is the usual COM form of an empty
// string.
TEST(IStringTest, NullAssignmentEmptiesAValue) {
  IStringT narrow = Name("Normal");
  EXPECT_EQ(narrow.Assign(static_cast<const char*>(nullptr)), S_OK);
  ExpectEmpty(narrow);

  IStringT wide = Name("Normal");
  BSTR none = nullptr;
  EXPECT_EQ(wide.Assign(none), S_OK);
  ExpectEmpty(wide);
}

TEST(IStringTest, HoldsACopyOfTheBytes) {
  char text[] = "Dialog";
  IStringT value = Name(text);
  // Changes the source after construction: a value that had only kept the pointer would now read
  // "Xialog".
  text[0] = 'X';
  EXPECT_STREQ(value.GetString(), "Dialog");
  EXPECT_EQ(value.GetLength(), 6);
  EXPECT_FALSE(value.IsEmpty());
  EXPECT_NE(value.GetString(), text);
}

TEST(IStringTest, EqualityIsExactAndCaseSensitive) {
  struct Case {
    const char* left;
    const char* right;
    bool equal;
  };
  // The rows vary one thing at a time: case, a trailing space, a missing last letter, an empty
  // side, and a last byte of 0x80 against 0x81.
  const Case cases[] = {
      {"Normal", "Normal", true},
      {"Normal", "normal", false},
      {"Normal", "Normal ", false},
      {"Normal", "Norma", false},
      {"", "", true},
      {"", "Normal", false},
      {"\x95\x57\x8F\x80", "\x95\x57\x8F\x80", true},
      {"\x95\x57\x8F\x80", "\x95\x57\x8F\x81", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.left + "\" vs \"" + c.right + "\"");
    const IStringT left = Name(c.left);
    const IStringT right = Name(c.right);
    EXPECT_EQ(left == right, c.equal);
    EXPECT_EQ(left != right, !c.equal);
    // Also compares against the bare pointer, which must give the same answer as comparing two
    // values.
    EXPECT_EQ(left == c.right, c.equal);
    EXPECT_EQ(left != c.right, !c.equal);
    EXPECT_EQ(right == left, c.equal);
  }
}

TEST(IStringTest, OrderIsAStrictByteOrder) {
  struct Case {
    const char* left;
    const char* right;
    bool less;
  };
  // A prefix sorts before the longer text, and "Z" (0x5A) before "a" (0x61). The rows with 0x95
  // need bytes compared as unsigned: "z" is 0x7A and comes first, but as a signed char 0x95 would
  // be negative and the order would flip.
  const Case cases[] = {
      {"Dialog", "List", true}, {"List", "Dialog", false}, {"List", "List", false},
      {"", "A", true},          {"A", "", false},          {"Lis", "List", true},
      {"Z", "a", true},         {"z", "\x95\x57", true},   {"\x95\x57", "z", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.left + "\" < \"" + c.right + "\"");
    EXPECT_EQ(Name(c.left) < Name(c.right), c.less);
  }
}

TEST(IStringTest, SelfAssignmentChangesNothing) {
  IStringT value = Name("Normal");
  const char* text = value.GetString();
  // A second name for the same object, so the copy and the move below both have one value on each
  // side. An assignment that let go of the old text before taking the new would lose it.
  IStringT& same = value;
  value = same;
  EXPECT_EQ(value.GetString(), text);
  EXPECT_STREQ(value.GetString(), "Normal");

  value = std::move(same);
  EXPECT_STREQ(value.GetString(), "Normal");

  // The source is the value's own storage, so it must not be freed or cleared before it has been
  // read.
  EXPECT_EQ(value.Assign(value.GetString()), S_OK);
  EXPECT_STREQ(value.GetString(), "Normal");
  EXPECT_EQ(value.GetLength(), 6);
}

TEST(IStringTest, AssignsFromAPointerIntoItsOwnText) {
  IStringT value = Name("Normal");
  // The text is shared when the assignment comes, so the value has to leave it to the copy instead
  // of shifting the letters in place. Skipping two letters of "Normal" gives "rmal", 4 long.
  IStringT copy(value);
  EXPECT_EQ(value.Assign(value.GetString() + 2), S_OK);
  EXPECT_STREQ(value.GetString(), "rmal");
  EXPECT_EQ(value.GetLength(), 4);
  EXPECT_STREQ(copy.GetString(), "Normal");
}

TEST(IStringTest, CopiesShareTextUntilOneChanges) {
  IStringT original = Name("Normal");
  const char* text = original.GetString();
  IStringT copy(original);
  IStringT assigned;
  assigned = original;
  // Equal pointers, not just equal text, show that neither copying nor assigning duplicated the
  // characters.
  EXPECT_EQ(copy.GetString(), text);
  EXPECT_EQ(assigned.GetString(), text);

  // Changing one holder gives it storage of its own; the other two keep the old address and the
  // old text.
  EXPECT_EQ(copy.Assign("Dialog"), S_OK);
  EXPECT_STREQ(copy.GetString(), "Dialog");
  EXPECT_NE(copy.GetString(), text);
  EXPECT_EQ(original.GetString(), text);
  EXPECT_STREQ(text, "Normal");

  // The last holder keeps the text alive after the first is gone.
  IStringT* first = new IStringT(Name("List"));
  IStringT second(*first);
  delete first;
  EXPECT_STREQ(second.GetString(), "List");
  EXPECT_EQ(original.GetString(), text);
}

TEST(IStringTest, MovingHandsOverTheText) {
  IStringT source = Name("Normal");
  const char* text = source.GetString();
  IStringT moved(std::move(source));
  // The same address shows that the text was handed over, not copied. The source must be left as a
  // usable empty value, which ExpectEmpty reads.
  EXPECT_EQ(moved.GetString(), text);
  ExpectEmpty(source);

  // The target already holds text, so move assignment has to let go of "List" before or after it
  // takes over the new text.
  IStringT target = Name("List");
  target = std::move(moved);
  EXPECT_EQ(target.GetString(), text);
  ExpectEmpty(moved);
}

TEST(IStringTest, CopyingAllocatesNothing) {
  const IStringT original = Name("Normal");
  // Starts counting only after the original has been made, so that its allocation isn't included.
  ScopedAllocationFailure watch(0);
  IStringT copy(original);
  IStringT assigned;
  assigned = copy;
  EXPECT_EQ(watch.Requests(), 0);
}

TEST(IStringTest, OutOfMemoryAnswersEOutOfMemoryAndLeavesTheValueAsItWas) {
  IStringT value = Name("Normal");
  const char* text = value.GetString();
  // Makes the text shared. A value that held it alone could write "Dialog" into its own storage
  // without asking for memory, and the failure would never be met.
  IStringT share(value);
  // Allocated before any failure is set up, so that only the assignment under test can meet it.
  BSTR category = SysAllocString(WIDE("Dialog"));
  ASSERT_NE(category, nullptr);
  struct Case {
    const char* name;
    // The lambdas capture nothing, which is what lets them convert to this plain function pointer.
    HRESULT (*assign)(IStringT& value, BSTR category);
  };
  const Case cases[] = {
      {"narrow", [](IStringT& v, BSTR) { return v.Assign("Dialog"); }},
      {"wide", [](IStringT& v, BSTR c) { return v.Assign(c); }},
      {"empty value",
       [](IStringT&, BSTR) {
         IStringT empty;
         const HRESULT result = empty.Assign("Dialog");
         EXPECT_TRUE(empty.IsEmpty());
         return result;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      // The block ends the failure before the checks on the value below run. One request is
      // expected, so a refused allocation is not tried again.
      ScopedAllocationFailure fail(1);
      EXPECT_EQ(c.assign(value, category), E_OUTOFMEMORY);
      EXPECT_EQ(fail.Requests(), 1);
    }
    EXPECT_EQ(value.GetString(), text);
    EXPECT_STREQ(value.GetString(), "Normal");
  }
  SysFreeString(category);
  EXPECT_EQ(share.GetString(), text);
}

TEST(IStringTest, CopiesOnManyThreadsShareOneCountSafely) {
  const IStringT original = Name("NCAll_Common");
  const char* text = original.GetString();
  std::vector<std::thread> threads;
  // Four threads of 20,000 rounds each, and each round adds two holders and drops them again. The
  // lambda takes the original by reference, which holds because the threads are joined before it
  // goes out of scope.
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&original] {
      for (int i = 0; i < 20000; ++i) {
        IStringT copy(original);
        IStringT again;
        again = copy;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  // A lost update of the count would free the text while it is held here
  // (the sanitizer reports the use) or leak it.
  EXPECT_EQ(original.GetString(), text);
  EXPECT_STREQ(original.GetString(), "NCAll_Common");
}

TEST(IStringTest, AValueThatHoldsItsTextAloneTakesNewTextInItsOwnStorage) {
  const struct {
    const char* how;
    HRESULT (*assign)(IStringT& value);
    const char* want;
  } kAssignments[] = {
      {"narrow", [](IStringT& v) { return v.Assign("List"); }, "List"},
      {"wide", [](IStringT& v) { return v.Assign(WIDE("Dialog")); }, "Dialog"},
  };
  // "List" is shorter than "Normal" and "Dialog" is just as long, so both fit in the existing
  // storage. The unchanged address and the zero requests together show that it was reused.
  for (const auto& row : kAssignments) {
    SCOPED_TRACE(row.how);
    IStringT value = Name("Normal");
    const char* text = value.GetString();
    {
      ScopedAllocationFailure watch(0);
      EXPECT_EQ(row.assign(value), S_OK);
      EXPECT_EQ(watch.Requests(), 0);
    }
    EXPECT_EQ(value.GetString(), text);
    EXPECT_STREQ(value.GetString(), row.want);
    EXPECT_EQ(value.GetLength(), static_cast<int>(std::string(row.want).size()));

    // Shared, it is left to the copy as it is.
    const IStringT copy(value);
    // With a second holder the same assignment must take new storage, though the text would fit,
    // because writing in place would change the copy too.
    EXPECT_EQ(value.Assign("Normal"), S_OK);
    EXPECT_NE(value.GetString(), text);
    EXPECT_STREQ(copy.GetString(), row.want);
    EXPECT_STREQ(value.GetString(), "Normal");
  }
  // Text longer than the storage's room takes new storage.
  IStringT value = Name("Normal");
  const std::string longer(200, 'x');
  EXPECT_EQ(value.Assign(longer.c_str()), S_OK);
  // The right side is a std::string, so this compares characters and not addresses.
  EXPECT_EQ(value.GetString(), longer);
}

}  // namespace
