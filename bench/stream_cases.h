// Cases that answer a stream of colour queries: the library's colour table,
// the benchmark's own sources (the floor), and a bare GetSysColor.
#pragma once

#include <memory>

#include "bench/bench_case.h"
#include "bench/color_source.h"
#include "bench/host_scheme.h"
#include "bench/query_stream.h"
#include "ovconnector/ovconnector.h"

// One of the benchmark's own colour sources asked a stream of queries.
class SourceQueries : public BenchCase {
 public:
  SourceQueries(std::string key, std::string label, std::unique_ptr<ColorSource> source,
                std::shared_ptr<QueryStream> stream);

  uint32_t Run(long count) override;
  ColorSource* Source() const { return m_source.get(); }

 private:
  std::unique_ptr<ColorSource> m_source;
  std::shared_ptr<QueryStream> m_stream;
};

// A colour table asked a stream of queries, with the peer (the straightforward
// table of the same scheme) asked the same stream beside it.
class TableQueries : public BenchCase {
 public:
  // Takes over the reference of `table`; keeps `scheme` (null: the built-in
  // data) alive while the table may read it.
  TableQueries(std::string key, std::string label, std::string unit, BenchCase* anchor,
               Target target, IColorTable* table, std::shared_ptr<QueryStream> stream,
               std::shared_ptr<HostScheme> scheme);
  ~TableQueries() override;

  uint32_t Run(long count) override;
  BenchCase* Peer() const override { return m_peer.get(); }

  // Whether the table gives the peer's answers to the stream; on a mismatch
  // false, with `problem`.
  bool Answers(std::string* problem);

 private:
  IColorTable* m_table;  // owned: one counted reference, released by the destructor
  std::shared_ptr<QueryStream> m_stream;
  std::shared_ptr<HostScheme> m_scheme;
  std::unique_ptr<SourceQueries> m_peer;
};

// GetSysColor called bare, on the system colours that the library's
// "syscolor" stream resolves.
class BareSysColor : public BenchCase {
 public:
  BareSysColor();

  uint32_t Run(long count) override;
};

// Whether `subject` gives `peer`'s answer to every query of the stream,
// asked twice over (the second round finds what the first one built), and
// whether those answers are the stream's (answered or not); on a mismatch
// false, with `problem`.
bool SameAnswers(IColorTable* subject, ColorSource* peer, const QueryStream& stream,
                 const std::string& who, std::string* problem);
bool SameAnswers(ColorSource* subject, ColorSource* peer, const QueryStream& stream,
                 const std::string& who, std::string* problem);
