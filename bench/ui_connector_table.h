// The colour table as a painting host asks it of its UI connector before it
// paints, and gives it back after: QueryInterface for IColorTable, then
// Release. The connector is reached as a host reaches it: the master from
// the DLL's class factory, Connect, GetUIConnector. The table that the
// connector makes through the COM runtime is found by the fresh-process
// program's manifest, naming the DLL beside the benchmark, under an
// activation context of the case's own, so that no registration is needed.
#pragma once

#include <windows.h>

#include <string>

#include "bench/bench_case.h"
#include "bench/table_maker.h"
#include "ovconnector/ovconnector.h"

class UiConnectorTable : public BenchCase {
 public:
  UiConnectorTable(BenchCase* anchor, Target target, TableMaker::GetClassObjectFn getClassObject);
  ~UiConnectorTable() override;
  UiConnectorTable(const UiConnectorTable&) = delete;
  UiConnectorTable& operator=(const UiConnectorTable&) = delete;

  uint32_t Run(long count) override;

  // Whether the connector was reached and the table it hands out answers
  // "Dialog" 7; on failure false with `problem`.
  bool Answers(std::string* problem);

 private:
  HANDLE m_context = INVALID_HANDLE_VALUE;  // owned: released by the destructor
  ULONG_PTR m_cookie = 0;                   // of the activation, while m_activated
  bool m_activated = false;
  bool m_comStarted = false;               // CoInitializeEx answered S_OK or S_FALSE
  IMasterUIConnector* m_master = nullptr;  // owned, connected while m_connected
  bool m_connected = false;
  IUIConnector* m_ui = nullptr;  // owned
  std::string m_problem;         // why the connector was not reached, if it was not
};
