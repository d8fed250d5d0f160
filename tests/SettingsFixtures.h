// Settings records the tests start from, so that the window's, the model's and
// the chart's tests speak of the same generator.

#pragma once

#include "core/SettingsReport.h"
#include "core/uConst.h"

namespace tessaline::testing {

// NTSC, whole-dBmV levels; low band off on 14/123MHz, high band on 37/303MHz.
inline TDeviceSettings Baseline() {
  TDeviceSettings s;
  s.Command = cmdReadSettings;
  s.Opaque1 = 0x5A;
  s.Hardware = 1;
  s.TvStandard = 0;
  s.LowOn = 0;
  s.LowChannel = 1;
  s.LowCode = 0;
  s.LowLevel = 20;
  s.LowPilot1Hz = 120005000;
  s.LowPilot2Hz = 126005000;
  s.HighOn = 1;
  s.HighChannel = 1;
  s.HighCode = 0;
  s.HighLevel = 25;
  s.HighPilot1Hz = 300005000;
  s.HighPilot2Hz = 306005000;
  s.OpaqueTail[0] = 0xA5;
  return s;
}

}  // namespace tessaline::testing
