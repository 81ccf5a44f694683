// The connector class's description, shared by the registry rows and the
// version resource (which the resource compiler reads too, so this header
// holds a macro and nothing else). Shift-JIS (code page 932) bytes of
// "Ledgra Orvane連動コンポーネントコネクタ": the component connector for
// linkage with Ledgra Orvane. One literal, as the resource compiler would
// take adjacent literals for separate values.
#pragma once

#define OVC_CONNECTOR_DESCRIPTION \
  "Ledgra Orvane\x98\x41\x93\xAE\x83\x52\x83\x93\x83\x7C\x81\x5B\x83\x6C\x83\x93\x83\x67\x83\x52\x83\x6C\x83\x4E\x83\x5E"
