/*
 * Times streams of colour queries against a library table, one of the benchmark's own sources or
 * plain GetSysColor, and checks that a table and its peer agree. A table case builds its peer from
 * the same scheme and shares its stream with it, so both see identical queries. Each run and each
 * check holds a StreamLocale, because the way a category name is converted can depend on the
 * thread's locale.
 */
#include "bench/stream_cases.h"

#include <cstdio>

#include "bench/peer_table.h"
#include "bench/reference_rows.h"

// The peer is built from the members m_scheme and m_stream, not from the parameters, which have
// been moved from by then. This relies on both members being declared before m_peer.
TableQueries::TableQueries(std::string key, std::string label, std::string unit, BenchCase* anchor,
                           Target target, IColorTable* table, std::shared_ptr<QueryStream> stream,
                           std::shared_ptr<HostScheme> scheme)
    : BenchCase(std::move(key), std::move(label), std::move(unit), anchor, target, true),
      m_table(table),
      m_stream(std::move(stream)),
      m_scheme(std::move(scheme)),
      m_peer(std::make_unique<SourceQueries>(
          "peer", "the peer on the same stream",
          std::make_unique<PeerTable>(m_scheme != nullptr ? m_scheme->Scheme() : kReferenceScheme),
          m_stream)) {}

// The body runs before the members are destroyed, so the table gives up its reference while
// m_scheme still holds the scheme.
TableQueries::~TableQueries() {
  m_table->Release();
}

bool TableQueries::Answers(std::string* problem) {
  return SameAnswers(m_table, m_peer->Source(), *m_stream, "table, stream " + Key(), problem);
}

// The locale is set once per batch, outside the query loop, so its cost is spread over `count`
// queries.
uint32_t TableQueries::Run(long count) {
  const StreamLocale locale(*m_stream);
  return m_stream->Ask(m_table, count);
}

SourceQueries::SourceQueries(std::string key, std::string label,
                             std::unique_ptr<ColorSource> source,
                             std::shared_ptr<QueryStream> stream)
    : BenchCase(std::move(key), std::move(label), "query", nullptr, NoTarget(), false),
      m_source(std::move(source)),
      m_stream(std::move(stream)) {}

uint32_t SourceQueries::Run(long count) {
  const StreamLocale locale(*m_stream);
  return m_stream->Ask(m_source.get(), count);
}

BareSysColor::BareSysColor()
    : BenchCase("GetSysColor", "bare GetSysColor, no table", "call", nullptr, NoTarget(), false) {}

// Wraps its slot as QueryStream::Ask does, so the loop overhead is comparable. The sum is returned
// to give the calls a used result.
uint32_t BareSysColor::Run(long count) {
  // The system colours of the "syscolor" stream's rows, in its order.
  static const int kIndices[] = {15, 15, 15, 18, 18, 15, 15, 15};
  const long kinds = static_cast<long>(sizeof kIndices / sizeof kIndices[0]);
  uint32_t sum = 0;
  long slot = 0;
  for (long i = 0; i < count; ++i) {
    sum += GetSysColor(kIndices[slot]);
    if (++slot == kinds) {
      slot = 0;
    }
  }
  return sum;
}

namespace {

// One body for both kinds of subject, which share the form of GetColor. It stops at the first
// mismatch and describes it in `problem`.
template <class Subject>
bool SameAnswersOf(Subject* subject, ColorSource* peer, const QueryStream& stream,
                   const std::string& who, std::string* problem) {
  const StreamLocale locale(stream);
  for (size_t query = 0; query < 2 * stream.Slots(); ++query) {
    const size_t slot = query % stream.Slots();
    // Both colours start from the same value, so a failed query that leaves its colour alone
    // compares equal, while one that writes a colour differs from a peer that does not.
    COLORREF got = 0xdeadbeef;
    COLORREF want = 0xdeadbeef;
    const int gotResult = subject->GetColor(stream.Category(slot), stream.Index(slot), &got);
    const int wantResult = peer->GetColor(stream.Category(slot), stream.Index(slot), &want);
    // The last condition catches the case in which both sides agree but are wrong together, such
    // as both answering 0 to a stream that should be answered.
    if (gotResult != wantResult || got != want || wantResult != (stream.answered ? 1 : 0)) {
      char text[200];
      std::snprintf(text, sizeof(text), "%s, slot %zu: got %d colour %#lx, peer %d colour %#lx",
                    who.c_str(), slot, gotResult, static_cast<unsigned long>(got), wantResult,
                    static_cast<unsigned long>(want));
      *problem = text;
      return false;
    }
  }
  return true;
}

}  // namespace

bool SameAnswers(IColorTable* subject, ColorSource* peer, const QueryStream& stream,
                 const std::string& who, std::string* problem) {
  return SameAnswersOf(subject, peer, stream, who, problem);
}

bool SameAnswers(ColorSource* subject, ColorSource* peer, const QueryStream& stream,
                 const std::string& who, std::string* problem) {
  return SameAnswersOf(subject, peer, stream, who, problem);
}
