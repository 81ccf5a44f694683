#include "bench/ui_connector_table.h"

#include "connector/base/guids.h"

namespace {

const COLORREF kDialog7 = 0x007E8385;  // "Dialog" 7 in the built-in scheme

// This program's folder, with its trailing backslash.
std::wstring ProgramFolder() {
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) {
    return std::wstring();
  }
  std::wstring folder(path, length);
  folder.erase(folder.find_last_of(L'\\') + 1);
  return folder;
}

}  // namespace

UiConnectorTable::UiConnectorTable(BenchCase* anchor, Target target,
                                   TableMaker::GetClassObjectFn getClassObject)
    : BenchCase("ui-table", "the colour table asked of the UI connector, then Release", "call",
                anchor, target, true) {
  // The manifest names OVConnector.dll; the folder it is found in is this
  // program's, where the DLL it loaded already lies.
  const std::wstring folder = ProgramFolder();
  const std::wstring manifest = folder + L"first-color\\ovc_first_color.exe.manifest";
  ACTCTXW context = {};
  context.cbSize = sizeof(context);
  context.dwFlags = ACTCTX_FLAG_ASSEMBLY_DIRECTORY_VALID;
  context.lpSource = manifest.c_str();
  context.lpAssemblyDirectory = folder.c_str();
  m_context = CreateActCtxW(&context);
  if (m_context == INVALID_HANDLE_VALUE) {
    m_problem = "the manifest of first-color gives no activation context";
    return;
  }
  m_activated = ActivateActCtx(m_context, &m_cookie) != FALSE;
  const HRESULT started = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  m_comStarted = SUCCEEDED(started);
  IClassFactory* factory = nullptr;
  if (!m_activated || !m_comStarted ||
      FAILED(getClassObject(CLSID_OVConnector, IID_IClassFactory,
                            reinterpret_cast<void**>(&factory)))) {
    m_problem = "no class factory under an activation context and COM";
    return;
  }
  const HRESULT created = factory->CreateInstance(nullptr, IID_IMasterUIConnector,
                                                  reinterpret_cast<void**>(&m_master));
  factory->Release();
  if (FAILED(created) || m_master == nullptr) {
    m_master = nullptr;
    m_problem = "the class factory made no master UI connector";
    return;
  }
  m_connected = m_master->Connect() == 1;
  if (!m_connected || m_master->GetUIConnector(&m_ui) != 1 || m_ui == nullptr) {
    m_ui = nullptr;
    m_problem = "the master connected to no UI connector";
  }
}

UiConnectorTable::~UiConnectorTable() {
  if (m_ui != nullptr) {
    m_ui->Release();
  }
  if (m_master != nullptr) {
    if (m_connected) {
      m_master->Disconnect();
    }
    m_master->Release();
  }
  if (m_comStarted) {
    CoUninitialize();
  }
  if (m_activated) {
    DeactivateActCtx(0, m_cookie);
  }
  if (m_context != INVALID_HANDLE_VALUE) {
    ReleaseActCtx(m_context);
  }
}

uint32_t UiConnectorTable::Run(long count) {
  uint32_t sum = 0;
  for (long i = 0; i < count; ++i) {
    IColorTable* table = nullptr;
    if (SUCCEEDED(m_ui->QueryInterface(IID_IColorTable, reinterpret_cast<void**>(&table)))) {
      sum += table->Release();
    }
  }
  return sum;
}

bool UiConnectorTable::Answers(std::string* problem) {
  if (m_ui == nullptr) {
    *problem = "ui-table: " + m_problem;
    return false;
  }
  IColorTable* table = nullptr;
  COLORREF color = 0;
  BSTR dialog = SysAllocString(L"Dialog");
  const bool answered =
      SUCCEEDED(m_ui->QueryInterface(IID_IColorTable, reinterpret_cast<void**>(&table))) &&
      table != nullptr && table->GetColor(dialog, static_cast<NCAColorIndex>(7), &color) == 1 &&
      color == kDialog7;
  if (table != nullptr) {
    table->Release();
  }
  SysFreeString(dialog);
  if (!answered) {
    *problem = "ui-table: the UI connector's colour table does not answer \"Dialog\" 7";
  }
  return answered;
}
