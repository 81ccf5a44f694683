#include "connector/color/ov_color_table.h"

#include "connector/color/builtin_tables.h"

COVColorTable::COVColorTable() {
  m_defaultScheme = "Normal";
  m_schemeNames = &g_builtinSchemeNameTable;
  m_preloadTable = &g_builtinPreloadTable;
  m_onDemandTable = &g_builtinOnDemandTable;
}
