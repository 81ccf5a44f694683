/*
 * Builds a colour table in two steps: the constructor just points it at the built-in tables, and
 * Create then runs the steps that can fail, deleting the object if one does.
 */
#include "connector/color/ov_color_table.h"

#include "connector/color/builtin_tables.h"

COVColorTable::COVColorTable() noexcept {
  m_schemeNames = &g_builtinSchemeNameTable;
  m_preloadTable = &g_builtinPreloadTable;
  m_onDemandTable = &g_builtinOnDemandTable;
}

COVColorTable* COVColorTable::Create() noexcept {
  COVColorTable* table = new COVColorTable();
  if (table == nullptr) {
    return nullptr;
  }
  if (FAILED(table->Construct()) || FAILED(table->m_defaultScheme.Assign("Normal"))) {
    delete table;
    return nullptr;
  }
  return table;
}
