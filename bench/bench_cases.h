// The cases that the benchmark times, the same in both builds: each is one
// subject (the library's colour table, the floor, the peer, or a bare
// GetSysColor) answering one stream of queries, called as a host calls it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ovconnector/ovconnector.h"

// Colour tables as a host obtains them: from the class factory of a
// DllGetClassObject, the library's own when it is linked in, or the export of
// the loaded DLL.
class TableMaker {
 public:
  typedef HRESULT(STDAPICALLTYPE* GetClassObjectFn)(REFCLSID, REFIID, void**);

  explicit TableMaker(GetClassObjectFn getClassObject) : m_getClassObject(getClassObject) {}

  // A new colour table with one reference for the caller, or null.
  IColorTable* NewColorTable();

 private:
  GetClassObjectFn m_getClassObject;
};

class BenchCase {
 public:
  BenchCase(std::string subject, std::string stream, std::string label)
      : m_subject(std::move(subject)), m_stream(std::move(stream)), m_label(std::move(label)) {}
  virtual ~BenchCase() = default;

  // "table", "floor", "peer" or "GetSysColor".
  const std::string& Subject() const { return m_subject; }
  // The query stream: "fast", "alternate", "shift-jis", "syscolor", "unknown",
  // "six", "thrash-r32-c8", ..., or "initialize" (calls of Initialize).
  const std::string& Stream() const { return m_stream; }
  // The stream in words, for the table.
  const std::string& Label() const { return m_label; }
  std::string Name() const { return m_subject + "/" + m_stream; }

  // Runs `count` queries of the stream and answers a checksum of the
  // answers, so that the work cannot be left out.
  virtual uint32_t Run(long count) = 0;

  // The allocations that one query makes, as `allocationCount` (the build's
  // counter of the library's heap allocations) sees them over `count`
  // queries, in a pass of their own.
  virtual double AllocationsPerQuery(uint64_t (*allocationCount)(), long count) {
    const uint64_t before = allocationCount();
    m_sink = Run(count);
    return static_cast<double>(allocationCount() - before) / static_cast<double>(count);
  }

 protected:
  volatile uint32_t m_sink = 0;

 private:
  std::string m_subject;
  std::string m_stream;
  std::string m_label;
};

// Every case, in the order of the table. Before answering, checks that the
// colour table and the peer give the same answer to every query of every
// stream, that the floor agrees with them, and that every stream but the
// unknown category is answered; on a mismatch answers false with `problem`.
// The cases use `maker` for as long as they live.
bool MakeBenchCases(TableMaker& maker, std::vector<std::unique_ptr<BenchCase>>* cases,
                    std::string* problem);
