// The editing rules of the window and the command line, in one table: each
// case starts from a settings record as the device answers it, runs the
// operator's actions on the model and checks what a commit sends (or why it
// sends nothing) and what the controls show.

#include "core/SettingsEditor.h"
#include "SettingsFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tessaline {
namespace {

using testing::Baseline;

// The same with level codes (Hardware 0): 20.0 dBmV on both channels.
TDeviceSettings Coded() {
  // The level byte here is a code of half-dB steps whose dBmV depends on the channel's tilt. The
  // values in this file fit code / 2 + tilt - 11: 44 / 2 + 9 - 11 and 48 / 2 + 7 - 11 both give
  // 20.0. So a byte left alone reads as another level once the channel changes: 44 at tilt 8 is
  // 19.0.
  TDeviceSettings s = Baseline();
  s.Hardware = 0;
  s.LowLevel = 44;   // 14/123MHz, tilt 9
  s.HighLevel = 48;  // 37/303MHz, tilt 7
  return s;
}

// One row of the table, filled by position, so the order of the fields matters. Sent and Refusal
// together name the outcome: a function in Sent means the commit is Ready, no Sent with a text
// means Refused, and no Sent with an empty text means NotReady.
struct Case {
  const char* Name;
  // Serves twice: the editor is shown this record before Act, and the expected record is a copy of
  // it changed by Sent. A row therefore lists only the fields that differ.
  TDeviceSettings Reply;
  // Leaves its changes in the model; RulesTable makes the final commit, so a row need not commit
  // for itself.
  std::function<void(SettingsEditor&)> Act;
  // The record a commit sends: the reply changed by this. Empty when the
  // commit sends nothing.
  std::optional<std::function<void(TDeviceSettings&)>> Sent;
  // The message when Enter, an arrow or the commit is refused. A refused
  // Enter or arrow sends nothing, whatever a commit would collect.
  std::string Refusal;
  // Runs after the commit, so it sees the texts and flags as the commit left them. Rows with
  // nothing to check there leave it out, and the empty default is skipped.
  std::function<void(const SettingsEditor&)> Shown = {};
};

// What the operator was told by Enter or an arrow that sent nothing.
std::string& Told() {
  // Act returns nothing, so the helpers leave a refusal here for RulesTable to find. A later
  // refusal overwrites an earlier one, but a later success does not clear it, so the text has to
  // be emptied before each case.
  static std::string told;
  return told;
}

// Keeps only a refusal. A Ready outcome is dropped on purpose: the accepted value stays in the
// model, and the commit in RulesTable collects it again for the comparison.
void Enter(SettingsEditor& e, EditRef edit) {
  const CommitOutcome accepted = e.Accept(edit);
  if (accepted.Result == CommitOutcome::Kind::Refused) Told() = accepted.Message;
}

// A step that succeeds changes the model and is sent by the later commit; a step that fails leaves
// its reason in Told().
void Step(SettingsEditor& e, Band band, bool up) {
  if (const Expected<void> stepped = e.StepLevel(band, up); !stepped) Told() = stepped.Reason();
}

// Typing and Enter are two calls because typed text alone is not sent: it has to be accepted in
// its own edit first.
void TypeAndEnter(SettingsEditor& e, EditRef edit, const std::string& text) {
  e.Type(edit, text);
  Enter(e, edit);
}

// Both pilots of the low band typed, and Enter in the first.
void Low(SettingsEditor& e, const std::string& pilot1, const std::string& pilot2) {
  // Channel 0 is "- Customized -", in which the pilots belong to the operator and are not computed
  // from channel and code. The one Enter below has to take both typed pilots, though it is pressed
  // in the first edit only.
  e.SelectChannel(Band::Low, 0);
  e.Type({Band::Low, 1}, pilot1);
  e.Type({Band::Low, 2}, pilot2);
  Enter(e, {Band::Low, 1});
}

// The second member picks the edit within the band: 0 is the level, 1 and 2 are Pilot1 and Pilot2.
constexpr EditRef LowLevel{Band::Low, 0};
constexpr EditRef HighLevel{Band::High, 0};

// Builds the table on the first call and hands out the same one afterwards. Rows that need a
// special reply build it with a lambda called on the spot, so that Reply is a finished record and
// not a function.
const std::vector<Case>& Cases() {
  using S = TDeviceSettings;
  using E = SettingsEditor;
  static const std::vector<Case> cases = {
      // --- a reply shown marks nothing; nothing is sent until a change
      {"reply alone sends nothing", Baseline(), [](E&) {}, std::nullopt, ""},
      // --- each handler's rule
      {"on/off toggle", Baseline(), [](E& e) { e.SetOn(Band::Low, true); }, [](S& s) { s.LowOn = 1; }, ""},
      {"channel recomputes the pilots with the code", Baseline(),
       [](E& e) {
         // Code bytes count from 0, so 1 is code 2. The pilots lie 3 MHz below and above the
         // channel, each shifted by 5 kHz: code 1 shifts both up, code 2 both down, code 3 the
         // first up and the second down, code 4 the first down and the second up.
         e.SelectCode(Band::High, 1);
         e.SelectChannel(Band::High, 134);
       },
       [](S& s) {
         // 175/1101MHz with code 2: 1101 - 3 - 0.005 = 1097.995 MHz and 1101 + 3 - 0.005 =
         // 1103.995 MHz.
         s.HighChannel = 134, s.HighCode = 1;
         s.HighPilot1Hz = 1097995000, s.HighPilot2Hz = 1103995000;
       },
       ""},
      {"code 3", Baseline(), [](E& e) { e.SelectCode(Band::Low, 2); },
       [](S& s) { s.LowCode = 2, s.LowPilot2Hz = 125995000; }, ""},
      {"standard change: both off, first channels, pilots recomputed", Baseline(), [](E& e) { e.ChangeStandard(1); },
       [](S& s) {
         // Only the high band's on byte appears because the low band is off in the baseline
         // already, and both bands are on their first channel already. The pilots follow the new
         // first channels with code 1: 122 - 3 + 0.005 = 119.005 MHz, 306 - 3 + 0.005 = 303.005
         // MHz.
         s.TvStandard = 1, s.HighOn = 0;
         s.LowPilot1Hz = 119005000, s.LowPilot2Hz = 125005000;
         s.HighPilot1Hz = 303005000, s.HighPilot2Hz = 309005000;
       },
       "",
       [](const E& e) {
         // The channel list and the limits follow the chosen standard, not the one the generator
         // last reported.
         EXPECT_EQ(e.Items(Band::Low).size(), 27u);
         EXPECT_EQ(e.Limits().TopChannelMHz, 1026);
       }},
      {"level up, whole dBmV", Baseline(), [](E& e) { Step(e, Band::Low, true); }, [](S& s) { s.LowLevel = 21; }, ""},
      {"level down, level code at the channel's tilt", Coded(), [](E& e) { Step(e, Band::High, false); },
       [](S& s) { s.HighLevel = 47; }, "", [](const E& e) { EXPECT_EQ(e.Text(HighLevel), "19.5"); }},
      {"level step stops at 30.0 and still sends",
       [] {
         // The step changes no byte, yet it counts as an action: Sent is a function that does
         // nothing, so the commit must be Ready with the record as held. An absent Sent would mean
         // that nothing goes out.
         S s = Baseline();
         s.LowLevel = 30;
         return s;
       }(),
       [](E& e) { Step(e, Band::Low, true); }, [](S&) {}, ""},
      {"level 0.0 shown, kept by another action",
       [] {
         S s = Baseline();
         s.LowLevel = 0;
         return s;
       }(),
       [](E& e) { e.SetOn(Band::High, false); }, [](S& s) { s.HighOn = 0; }, "",
       [](const E& e) { EXPECT_EQ(e.Text(LowLevel), "0.0"); }},
      // --- untouched levels go back as held, even outside 10..30 dBmV
      {"coded levels of 39 and 1 dBmV kept through the other band's change",
       [] {
         // One level above the range and one below it: 82 / 2 + 9 - 11 = 39.0 and 10 / 2 + 7 - 11
         // = 1.0.
         S s = Coded();
         s.LowLevel = 82;
         s.HighLevel = 10;
         return s;
       }(),  // tilts 9 and 7
       [](E& e) { e.SelectCode(Band::High, 2); }, [](S& s) { s.HighCode = 2, s.HighPilot2Hz = 305995000; }, "",
       [](const E& e) {
         // A held level outside the range is shown with its true value and flagged, not pulled to
         // the limit, and the flag does not stop the commit.
         EXPECT_EQ(e.Text(LowLevel), "39.0");
         EXPECT_TRUE(e.View(Band::Low).LevelOutside());
         EXPECT_EQ(e.Text(HighLevel), "1.0");
         EXPECT_TRUE(e.View(Band::High).LevelOutside());
       }},
      {"whole-dBmV levels of 35 and 0 kept through a step of the other band",
       [] {
         S s = Baseline();
         s.LowLevel = 35;
         return s;
       }(),
       [](E& e) {
         // Two actions before one commit: both go out together, while the low band's 35 is neither
         // checked nor changed.
         Step(e, Band::High, false);
         e.SetOn(Band::High, false);
       },
       [](S& s) { s.HighLevel = 24, s.HighOn = 0; }, "", [](const E& e) { EXPECT_EQ(e.Text(LowLevel), "35.0"); }},
      {"a held level code follows the channel's tilt; its byte stays", Coded(),
       [](E& e) { e.SelectChannel(Band::Low, 30); },  // 36/297MHz: tilt 8
       [](S& s) { s.LowChannel = 30, s.LowPilot1Hz = 294005000, s.LowPilot2Hz = 300005000; }, "",
       [](const E& e) { EXPECT_EQ(e.Text(LowLevel), "19.0"); }},
      {"up from 0.0 goes one step toward the range",
       [] {
         // The step leads to 1, not straight to the lower limit of 10, so the level is still
         // outside the range and still goes out.
         S s = Baseline();
         s.LowLevel = 0;
         return s;
       }(),
       [](E& e) { Step(e, Band::Low, true); }, [](S& s) { s.LowLevel = 1; }, "",
       [](const E& e) { EXPECT_TRUE(e.View(Band::Low).LevelOutside()); }},
      {"up from 35 dBmV goes one step toward the range",
       [] {
         // Above the range the direction of the arrow does not count: up also leads toward the
         // range, from 35 to 34.
         S s = Baseline();
         s.LowLevel = 35;
         return s;
       }(),
       [](E& e) { Step(e, Band::Low, true); }, [](S& s) { s.LowLevel = 34; }, ""},
      {"down from a coded 39.0 goes half a dB toward the range",
       [] {
         // With level codes a step is one code, here 82 to 81, which is 81 / 2 + 9 - 11 = 38.5
         // dBmV.
         S s = Coded();
         s.LowLevel = 82;
         return s;
       }(),
       [](E& e) { Step(e, Band::Low, false); }, [](S& s) { s.LowLevel = 81; }, "",
       [](const E& e) { EXPECT_EQ(e.Text(LowLevel), "38.5"); }},
      {"a stepped level a channel cannot hold is a range error",
       [] {
         // The largest value a byte can hold: 255 / 2 + 7 - 11 = 123.5 dBmV.
         S s = Coded();
         s.HighLevel = 255;
         return s;
       }(),  // 123.5 dBmV at 37/303MHz
       [](E& e) {
         // The step makes the level the operator's own, so it is kept as 123.0 dBmV and not as a
         // byte. At tilt 0 that needs code (123 + 11) * 2 = 268, which no byte holds. The step and
         // the channel choice both pass; it is the commit that refuses, so Told() stays empty and
         // the commit's message is compared.
         Step(e, Band::High, false);
         e.SelectChannel(Band::High, 134);  // 175/1101MHz: tilt 0, code 268
       },
       std::nullopt, "High band Level: 123.0 dBmV is out of range"},
      // --- typed levels: "." or ",", at the generator's resolution, offered at the limit
      {"a typed level with a comma, whole dBmV", Baseline(), [](E& e) { TypeAndEnter(e, LowLevel, " 21,0 "); },
       [](S& s) { s.LowLevel = 21; }, "", [](const E& e) { EXPECT_EQ(e.Text(LowLevel), "21.0"); }},
      {"a typed half dB on a level-code generator", Coded(), [](E& e) { TypeAndEnter(e, LowLevel, "20,5"); },
       [](S& s) { s.LowLevel = 45; }, ""},
      {"a typed half dB on a whole-dBmV generator is refused with the resolution; the typing stays", Baseline(),
       [](E& e) { TypeAndEnter(e, HighLevel, "20.5"); }, std::nullopt,
       "High band Level: 20.5 dBmV is not a level this generator can hold: it sets levels in steps of 1.0 dBmV.",
       [](const E& e) { EXPECT_EQ(e.Text(HighLevel), "20.5"); }},
      {"more decimals than the generator's steps are refused, never rounded", Baseline(),
       [](E& e) { TypeAndEnter(e, LowLevel, "25.0000004"); }, std::nullopt,
       "Low band Level: 25.0000004 dBmV is not a level this generator can hold: it sets levels in steps of 1.0 "
       "dBmV."},
      {"a millionth off the steps is refused alike", Baseline(), [](E& e) { TypeAndEnter(e, LowLevel, "25.000001"); },
       std::nullopt,
       "Low band Level: 25.000001 dBmV is not a level this generator can hold: it sets levels in steps of 1.0 dBmV."},
      {"trailing zeros are no decimals", Baseline(), [](E& e) { TypeAndEnter(e, LowLevel, "25.00000000"); },
       [](S& s) { s.LowLevel = 25; }, ""},
      {"an unreadable level says what is allowed", Coded(), [](E& e) { TypeAndEnter(e, LowLevel, "2O"); }, std::nullopt,
       "Low band Level: \"2O\" is not a level. Type dBmV from 10.0 to 30.0 in steps of 0.5, with \".\" or "
       "\",\" before the decimals."},
      {"a typed level beyond the range is offered at the limit; the second Enter sends it", Baseline(),
       [](E& e) {
         // Accept is called directly here because Enter would put this expected refusal into
         // Told(), and RulesTable would then judge the whole case as refused.
         e.Type(LowLevel, "35");
         const CommitOutcome first = e.Accept(LowLevel);
         EXPECT_EQ(first.Result, CommitOutcome::Kind::Refused);
         EXPECT_TRUE(first.Offered);
         // The outcome names the edit that holds the offer, and the message quotes the level as it
         // was typed, not in the one-decimal form of the offer.
         EXPECT_EQ(first.Edit, LowLevel);
         EXPECT_EQ(first.Message,
                   "Low band Level: 35 dBmV lies outside 10.0 to 30.0 dBmV; the nearer limit, 30.0 dBmV, is offered "
                   "instead.");
         // The offer has replaced the typing in the edit, so the same key pressed again accepts
         // 30.0 instead of refusing 35 once more.
         EXPECT_EQ(e.Text(LowLevel), "30.0");
         Enter(e, LowLevel);
       },
       [](S& s) { s.LowLevel = 30; }, ""},
      // --- a typed value leaves its edit only by Enter there
      {"an arrow steps from a valid typed level", Baseline(),
       [](E& e) {
         // The typed 25 needs no Enter first: the arrow reads it, finds it valid and steps from
         // it, not from the held 20.
         e.Type(LowLevel, "25");
         Step(e, Band::Low, true);
       },
       [](S& s) { s.LowLevel = 26; }, ""},
      {"an arrow does not step from a typed level outside the range", Baseline(),
       [](E& e) {
         // Unlike Enter, a refused arrow leaves the typing in place: the message names the limit,
         // but the edit still shows 35 afterwards.
         e.Type(LowLevel, "35");
         Step(e, Band::Low, true);
       },
       std::nullopt,
       "Low band Level: 35 dBmV lies outside 10.0 to 30.0 dBmV; the nearer limit, 30.0 dBmV, is offered instead. The "
       "arrows step only from a level that can be sent; nothing was sent.",
       [](const E& e) { EXPECT_EQ(e.Text(LowLevel), "35"); }},
      {"an arrow does not step from unreadable typing", Baseline(),
       [](E& e) {
         e.Type(LowLevel, "abc");
         Step(e, Band::Low, true);
       },
       std::nullopt,
       "Low band Level: \"abc\" is not a level. Type dBmV from 10.0 to 30.0 in steps of 1.0, with \".\" or \",\" "
       "before the decimals. The arrows step only from a level that can be sent; nothing was sent."},
      {"a typed level does not go with another change, and stays typed", Baseline(),
       [](E& e) {
         // The commit passes over typing that was not accepted. The edit stays in the Typed state,
         // so the 28 can still be entered later.
         e.Type(LowLevel, "28");
         e.SetOn(Band::High, false);
       },
       [](S& s) { s.HighOn = 0; }, "",
       [](const E& e) { EXPECT_EQ(e.View(Band::Low).EntryOf(0).State, EntryState::Typed); }},
      {"Esc puts back what the generator holds", Baseline(),
       [](E& e) {
         // Accept has put an offer in the edit by the time Revert runs, so Revert has to drop the
         // offer as well as the typing. The Enter after it must find nothing to refuse, and
         // switching the high band off gives the commit a change in which a leftover level would
         // show.
         e.Type(LowLevel, "35");
         EXPECT_TRUE(e.Accept(LowLevel).Offered);
         e.Revert(LowLevel);
         Enter(e, LowLevel);
         e.SetOn(Band::High, false);
       },
       [](S& s) { s.HighOn = 0; }, "", [](const E& e) { EXPECT_EQ(e.Text(LowLevel), "20.0"); }},
      // --- untouched channel, code and on bytes go back as held
      {"a channel byte beyond the list is kept",
       [] {
         // No entry of the list matches 200, so the view reports -1 for the selection. That -1 is
         // for display only; the held byte goes out.
         S s = Baseline();
         s.LowChannel = 200;
         return s;
       }(),
       [](E& e) { e.SetOn(Band::High, false); }, [](S& s) { s.HighOn = 0; }, "",
       [](const E& e) { EXPECT_EQ(e.View(Band::Low).Channel, -1); }},
      {"an on byte of 2 is kept",
       [] {
         // Shown as off, since only 1 means on, but the commit must not turn the byte into 0 or 1
         // while the operator leaves the switch alone.
         S s = Baseline();
         s.LowOn = 2;
         return s;
       }(),
       [](E& e) { Step(e, Band::High, true); }, [](S& s) { s.HighLevel = 26; }, ""},
      // --- "- Customized -" starts from the pilots the band has
      {"\"- Customized -\" keeps the band's pilots; the next commit sends channel 0 alone", Baseline(),
       [](E& e) {
         // Choosing channel 0 returns false, yet the choice is kept in the model. The step of the
         // other band then takes it along in the commit.
         EXPECT_FALSE(e.SelectChannel(Band::Low, 0));
         EXPECT_TRUE(e.View(Band::Low).Custom);
         Step(e, Band::High, true);
       },
       [](S& s) { s.LowChannel = 0, s.HighLevel = 26; }, "",
       [](const E& e) {
         EXPECT_EQ(e.Text({Band::Low, 1}), "120.005");
       }},
      {"\"- Customized -\" never moves a pilot outside the band that nobody typed",
       [] {
         S s = Baseline();
         // These are the pilots of 37/303MHz with code 2. Only Pilot2 is typed afterwards, so
         // Pilot1 must come back as 299.995 MHz, just as held.
         s.HighCode = 1, s.HighPilot1Hz = 299995000, s.HighPilot2Hz = 305995000;
         return s;
       }(),
       [](E& e) {
         e.SelectChannel(Band::High, 0);
         TypeAndEnter(e, {Band::High, 2}, "310");
       },
       [](S& s) { s.HighChannel = 0, s.HighPilot2Hz = 310000000; }, ""},
      {"pilots computed from a new code stay as computed in \"- Customized -\"", Baseline(),
       [](E& e) {
         // The order matters: the code recomputes the pilots while the band is still on a channel,
         // and customizing then freezes those new values, not the ones the generator holds.
         e.SelectCode(Band::High, 1);
         e.SelectChannel(Band::High, 0);
       },
       [](S& s) { s.HighCode = 1, s.HighChannel = 0, s.HighPilot1Hz = 299995000, s.HighPilot2Hz = 305995000; }, ""},
      {"Enter in one pilot edit sends both typed pilots of the band", Baseline(),
       [](E& e) { Low(e, "135.005", "140"); },
       [](S& s) { s.LowChannel = 0, s.LowPilot1Hz = 135005000, s.LowPilot2Hz = 140000000; }, "",
       [](const E& e) {
         // Once accepted and committed, the text is written anew with three decimals, so the typed
         // "140" reads "140.000".
         EXPECT_EQ(e.Text({Band::Low, 2}), "140.000");
       }},
      {"typed pilots go nowhere without Enter",
       [] {
         // The band is customized in the reply already, so the typed pilot is the only thing left
         // waiting. Switching the band on must send the held pilot, not 130 MHz.
         S s = Baseline();
         s.LowChannel = 0;
         return s;
       }(),
       [](E& e) {
         e.Type({Band::Low, 1}, "130");
         e.SetOn(Band::Low, true);
       },
       [](S& s) { s.LowOn = 1; }, ""},
      {"Enter in one band never sends the other band's typing", Baseline(),
       [](E& e) {
         e.Type(HighLevel, "25");
         Low(e, "130", "131");
       },
       [](S& s) { s.LowChannel = 0, s.LowPilot1Hz = 130000000, s.LowPilot2Hz = 131000000; }, ""},
      {"a held pilot between kHz goes back exactly through another change",
       [] {
         // The edit shows whole kHz, 135.005, so computing the value back from the text would lose
         // 123 Hz. An untouched pilot goes out from the held record instead.
         S s = Baseline();
         s.LowChannel = 0, s.LowPilot1Hz = 135005123;
         return s;
       }(),
       [](E& e) { e.SetOn(Band::Low, true); }, [](S& s) { s.LowOn = 1; }, ""},
      {"a pilot typed is sent as typed, even when its text is the one shown",
       [] {
         // 123000400 Hz is shown as "123.000". Typing the same text still counts as a change and
         // sends 123000000 Hz, so an edit cannot be judged untouched by comparing texts.
         S s = Baseline();
         s.LowChannel = 0, s.LowPilot1Hz = 123000400;
         return s;
       }(),
       [](E& e) {
         EXPECT_EQ(e.Text({Band::Low, 1}), "123.000");
         TypeAndEnter(e, {Band::Low, 1}, "123.000");
       },
       [](S& s) { s.LowPilot1Hz = 123000000; }, ""},
      {"a typed pilot with a comma", Baseline(), [](E& e) { Low(e, "130,5", " 131 "); },
       [](S& s) { s.LowChannel = 0, s.LowPilot1Hz = 130500000, s.LowPilot2Hz = 131000000; }, "",
       [](const E& e) {
         EXPECT_EQ(e.Text({Band::Low, 1}), "130.500");
       }},
      {"a typed pilot finer than a kHz is refused", Baseline(), [](E& e) { Low(e, "130.0001", "131"); }, std::nullopt,
       "Error Low band Pilot1 freq.: \"130.0001\" is not a frequency. Type MHz from 119.995 to 300.005 MHz, with "
       "\".\" or \",\" before at most three decimals."},
      // --- mended: a standard change puts both bands in channel mode on their first channel
      {"standard change from customized bands to NTSC",
       [] {
         // The baseline's pilots are those of the first NTSC channels with code 1, so recomputing
         // them for NTSC gives the same values and Sent need not list them.
         S s = Baseline();
         s.TvStandard = 2, s.LowChannel = 0, s.HighChannel = 0;
         return s;
       }(),
       [](E& e) { e.ChangeStandard(0); },
       [](S& s) { s.TvStandard = 0, s.LowChannel = 1, s.HighChannel = 1, s.HighOn = 0; }, "",
       [](const E& e) {
         for (const Band band : {Band::Low, Band::High}) {
           EXPECT_FALSE(e.View(band).Custom);
           EXPECT_EQ(e.View(band).Channel, 1);
         }
       }},
      {"standard change from a customized low band to PAL B/G",
       [] {
         S s = Baseline();
         s.LowChannel = 0, s.LowPilot1Hz = 150000000, s.LowPilot2Hz = 151000000;
         return s;
       }(),
       [](E& e) { e.ChangeStandard(1); },
       [](S& s) {
         s.TvStandard = 1, s.LowChannel = 1, s.HighOn = 0;
         s.LowPilot1Hz = 119005000, s.LowPilot2Hz = 125005000;  // S3/122MHz, not the band limit 122.000
         s.HighPilot1Hz = 303005000, s.HighPilot2Hz = 309005000;
       },
       "", [](const E& e) { EXPECT_FALSE(e.View(Band::Low).Custom); }},
      {"standard change from a customized high band to PAL D/K, code 4 kept",
       [] {
         // Byte 3 is code 4. The held 500 MHz is a customized pilot and must give way to the first
         // channel's own: 306 - 3 - 0.005 = 302.995 MHz.
         S s = Baseline();
         s.HighChannel = 0, s.HighCode = 3, s.HighPilot1Hz = 500000000;
         return s;
       }(),
       [](E& e) { e.ChangeStandard(2); },
       [](S& s) {
         s.TvStandard = 2, s.HighChannel = 1, s.HighOn = 0;
         s.LowPilot1Hz = 111005000, s.LowPilot2Hz = 117005000;    // S1/114MHz
         s.HighPilot1Hz = 302995000, s.HighPilot2Hz = 309005000;  // S18/306MHz, code 4
       },
       "", [](const E& e) { EXPECT_FALSE(e.View(Band::High).Custom); }},
      // --- mended: Enter and every commit check only what the operator can type
      {"channel pilots below the band are never moved", Baseline(),
       [](E& e) {
         e.SelectCode(Band::High, 1);  // 37/303MHz code 2: Pilot1 299.995, below 300.005
         Step(e, Band::Low, true);
       },
       [](S& s) {
         // Limits are checked for typed pilots only; these two come from channel and code and go
         // out as computed, even when another band's action causes the commit.
         s.HighCode = 1, s.HighPilot1Hz = 299995000, s.HighPilot2Hz = 305995000;
         s.LowLevel = 21;
       },
       "",
       [](const E& e) {
         EXPECT_EQ(e.Text({Band::High, 1}), "299.995");
       }},
      {"a typed pilot beyond the band is offered at the nearer limit; the second Enter sends it", Baseline(),
       [](E& e) {
         // Enter is pressed in Pilot2, whose 130 is valid, but both pilots of the band are
         // checked. The offer therefore lands in Pilot1, and the outcome's Edit points there and
         // not to the edit in which Enter was pressed.
         e.SelectChannel(Band::Low, 0);
         e.Type({Band::Low, 1}, "5000");
         e.Type({Band::Low, 2}, "130");
         const CommitOutcome first = e.Accept({Band::Low, 2});
         EXPECT_EQ(first.Result, CommitOutcome::Kind::Refused);
         EXPECT_TRUE(first.Offered);
         EXPECT_EQ(first.Edit, (EditRef{Band::Low, 1}));
         EXPECT_EQ(first.Message,
                   "Low band Pilot1: 5000 MHz lies outside 119.995 to 300.005 MHz; the nearer limit, 300.005 MHz, "
                   "is offered instead.");
         EXPECT_EQ(e.Text({Band::Low, 1}), "300.005");
         // This one Enter takes the offered Pilot1 together with the 130 still typed in Pilot2.
         Enter(e, {Band::Low, 1});
       },
       [](S& s) { s.LowChannel = 0, s.LowPilot1Hz = 300005000, s.LowPilot2Hz = 130000000; }, ""},
      {"a typed pilot one kHz below the high band is offered at 299.995", Baseline(),
       [](E& e) {
         e.SelectChannel(Band::High, 0);
         e.Type({Band::High, 1}, "299.994");
         EXPECT_TRUE(e.Accept({Band::High, 1}).Offered);
         EXPECT_EQ(e.Text({Band::High, 1}), "299.995");
         Enter(e, {Band::High, 1});
       },
       [](S& s) { s.HighChannel = 0, s.HighPilot1Hz = 299995000; }, ""},
      // --- mended: the typed-pilot limits cover what the channels make with any code
      {"channel 14 with code 1 gives 120.005, and 120.005 may be typed", Baseline(),
       [](E& e) {
         // Typing exactly what channel 14 made leaves both pilots equal to the held ones, so
         // channel 0 is the only difference sent.
         EXPECT_EQ(e.Text({Band::Low, 1}), "120.005");
         Low(e, "120.005", "126.005");
       },
       [](S& s) { s.LowChannel = 0; }, ""},
      {"channel 37 with code 2 gives 299.995 in the high band, and it may be typed", Baseline(),
       [](E& e) {
         // The limit does not depend on the current code. The band is on code 1, but 299.995 is
         // what code 2 would make of 303 MHz, and it is accepted.
         e.SelectChannel(Band::High, 0);
         TypeAndEnter(e, {Band::High, 1}, "299.995");
       },
       [](S& s) { s.HighChannel = 0, s.HighPilot1Hz = 299995000; }, ""},
      {"an emptied pilot and Enter: a message", Baseline(), [](E& e) { Low(e, "", "130"); }, std::nullopt,
       "Error Low band Pilot1 freq.: the field is empty. Type MHz from 119.995 to 300.005 MHz, with \".\" or "
       "\",\" before at most three decimals."},
      {"unreadable (pasted) text sends nothing", Baseline(),
       [](E& e) {
         // A lenient number parser could read this as 3.5e2, which is 350 MHz and within the band.
         // Exponents are refused as unreadable instead.
         e.SelectChannel(Band::High, 0);
         TypeAndEnter(e, {Band::High, 2}, "3,5e2");
       },
       std::nullopt,
       "Error High band Pilot2 freq.: \"3,5e2\" is not a frequency. Type MHz from 299.995 to 1104.005 MHz, with "
       "\".\" or \",\" before at most three decimals."},
      {"a bad pilot of the pair stops both; the typing stays to be mended", Baseline(),
       [](E& e) { Low(e, "130,5", " "); }, std::nullopt,
       "Error Low band Pilot2 freq.: the field is empty. Type MHz from 119.995 to 300.005 MHz, with \".\" or "
       "\",\" before at most three decimals.",
       [](const E& e) {
         // The first pilot was valid but is not taken alone: its text keeps the typed comma and is
         // not rewritten as "130.500".
         EXPECT_EQ(e.Text({Band::Low, 1}), "130,5");
       }},
      // --- replies beyond the lists
      {"unknown standard: a range error in the operator's words",
       [] {
         S s = Baseline();
         // The standards in use here are bytes 0 to 2. With no standard selected the commit is
         // refused, even though the operator changed only the on switch.
         s.TvStandard = 3;
         return s;
       }(),
       [](E& e) { e.SetOn(Band::Low, true); }, std::nullopt, "TV standard: no selection is out of range"},
      {"code beyond the list is kept",
       [] {
         S s = Baseline();
         s.HighCode = 9;
         return s;
       }(),
       [](E& e) { e.SetOn(Band::High, false); }, [](S& s) { s.HighOn = 0; }, "",
       [](const E& e) { EXPECT_EQ(e.View(Band::High).Code, -1); }},
      {"pilots typed into a band just customized stay when the generator is read again", Baseline(),
       [](E& e) {
         // Reading again must keep both the customized choice and the typing. The high level is
         // typed as "25" on purpose: the held level would be shown as "25.0", so the text tells
         // whether the typing survived.
         e.SelectChannel(Band::Low, 0);
         e.Type({Band::Low, 1}, "150.125");
         e.Type({Band::High, 0}, "25");
         e.ReadAgain(Baseline());
         Enter(e, {Band::Low, 1});
       },
       [](S& s) { s.LowChannel = 0, s.LowPilot1Hz = 150125000; }, "",
       [](const E& e) { EXPECT_EQ(e.Text(HighLevel), "25"); }},
      {"a standard change over a code byte beyond the list waits for a code",
       [] {
         S s = Baseline();
         // A new standard needs new pilots, and pilots need a known code; with byte 9 none can be
         // computed. Other actions send the byte back as held, but here the change has to wait.
         s.HighCode = 9;
         return s;
       }(),
       [](E& e) { EXPECT_FALSE(e.ChangeStandard(1)); }, std::nullopt,
       "High band: the generator's code byte 9 is none of the codes 1 to 4; choose a code for the new channel. "
       "Nothing was sent.",
       [](const E& e) {
         // Only the band with the unknown code asks for one; the low band's code 1 is good enough
         // for its new channel.
         EXPECT_TRUE(e.View(Band::High).CodeWanted);
         EXPECT_EQ(e.View(Band::High).Code, -1);
         EXPECT_FALSE(e.View(Band::Low).CodeWanted);
       }},
      {"the code chosen then sends the new standard with that code's pilots",
       [] {
         S s = Baseline();
         s.HighCode = 9;
         return s;
       }(),
       [](E& e) {
         // The standard change stays pending in the model, so choosing a code completes it and the
         // standard need not be chosen again. Code 2 on 306 MHz gives 302.995 and 308.995 MHz.
         e.ChangeStandard(1);
         e.SelectCode(Band::High, 1);
       },
       [](S& s) {
         s.TvStandard = 1, s.HighOn = 0, s.HighCode = 1;
         s.LowPilot1Hz = 119005000, s.LowPilot2Hz = 125005000;
         s.HighPilot1Hz = 302995000, s.HighPilot2Hz = 308995000;
       },
       ""},
  };
  return cases;
}

// Runs each row on a fresh editor: show the reply, act, commit, then compare. Told() is looked at
// first, because after a refused Enter or arrow the commit may still collect other changes, and
// its outcome says nothing about the refusal.
TEST(SettingsEditor, RulesTable) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.Name);
    SettingsEditor editor;
    editor.ShowDeviceSettings(c.Reply);
    // Showing a reply must not count as an edit; otherwise the row that does nothing would have
    // something to send.
    EXPECT_FALSE(editor.EditPending());
    Told().clear();
    c.Act(editor);
    const CommitOutcome outcome = editor.Commit();
    if (!Told().empty()) {
      EXPECT_EQ(Told(), c.Refusal);
      EXPECT_FALSE(c.Sent.has_value()) << "a refused Enter or arrow sends nothing";
    } else if (c.Sent) {
      // An ASSERT leaves the whole test, so the rows after a failing one are not run; the record
      // of a commit that is not Ready would be pointless to compare.
      ASSERT_EQ(outcome.Result, CommitOutcome::Kind::Ready) << outcome.Message;
      TDeviceSettings expected = c.Reply;
      (*c.Sent)(expected);
      // The whole record is compared first, which covers what lies outside the bands, such as the
      // standard. The two band comparisons after it show in which band a difference lies.
      EXPECT_TRUE(outcome.Settings == expected);
      EXPECT_EQ(GetBand(outcome.Settings, Band::Low), GetBand(expected, Band::Low));
      EXPECT_EQ(GetBand(outcome.Settings, Band::High), GetBand(expected, Band::High));
    } else {
      EXPECT_NE(outcome.Result, CommitOutcome::Kind::Ready);
      EXPECT_EQ(outcome.Message, c.Refusal);
      // An empty text in the row means that there was nothing to send, which is a different
      // outcome from a refusal.
      EXPECT_EQ(outcome.Result, c.Refusal.empty() ? CommitOutcome::Kind::NotReady : CommitOutcome::Kind::Refused);
    }
    if (c.Shown) c.Shown(editor);
  }
}

// Uses a reply that no first-channel record would match, to show that display and commit are
// separate: the view rounds and simplifies, while the commit returns the exact bytes.
TEST(SettingsEditor, ShowsARecordAsTheWindowShowsIt) {
  TDeviceSettings reply = Coded();
  reply.TvStandard = 1;
  reply.LowOn = 2;  // only 1 means on
  reply.LowCode = 2;
  reply.HighLevel = 100;  // 46.0 dBmV at S21/306MHz, shown as it is
  reply.LowPilot1Hz = 135005123;
  SettingsEditor editor;
  editor.ShowDeviceSettings(reply);
  // The step follows from Hardware 0, the level-code kind; whole-dBmV generators step by 1.0.
  EXPECT_EQ(editor.LevelStep(), 0.5);
  EXPECT_EQ(editor.StandardIndex(), 1);
  const BandView& low = editor.View(Band::Low);
  EXPECT_FALSE(low.On);
  EXPECT_EQ(low.Code, 2);
  EXPECT_EQ(editor.Text(LowLevel), "20.0");
  EXPECT_EQ(editor.Text({Band::Low, 1}), "135.005");
  // Pilot1 does not fit the channel, yet the band is not customized: the channel byte decides
  // that, not the pilots.
  EXPECT_FALSE(low.Custom);
  EXPECT_FALSE(low.LevelOutside());
  EXPECT_EQ(editor.Text(HighLevel), "46.0");
  EXPECT_TRUE(editor.View(Band::High).LevelOutside());

  // A commit sends back what the operator did not change exactly as held.
  editor.SetOn(Band::Low, true);
  const CommitOutcome outcome = editor.Commit();
  EXPECT_EQ(outcome.Settings.LowPilot1Hz, 135005123u);
  // Code 100 is 100 / 2 + 7 - 11 = 46.0 dBmV, far above 30.0, and still goes back because nobody
  // touched it.
  EXPECT_EQ(outcome.Settings.HighLevel, 100);

  // A confirmed write is held from then on: a later commit sends it again
  // as it is.
  editor.Take({Learnt::Kind::Confirmed, outcome.Settings});
  editor.SetOn(Band::High, true);
  // Commit is called twice with no Take between: it only collects, and the changes stay until the
  // editor learns how the write ended.
  EXPECT_EQ(editor.Commit().Settings.LowOn, 1);
  EXPECT_EQ(editor.Commit().Settings.LowPilot1Hz, 135005123u);
}

// Walks one editor through the four kinds of Learnt. Each says what is known of the generator
// afterwards: Confirmed and Held bring a record, NotWritten keeps the earlier one, Unknown leaves
// none.
TEST(SettingsEditor, WhatTheGeneratorHoldsIsKnownOnlyFromAnAnswerOrAConfirmedWrite) {
  SettingsEditor editor;
  EXPECT_EQ(editor.Known(), std::nullopt);  // not even an all-zero device
  EXPECT_EQ(editor.Text(LowLevel), "");     // nothing to show yet

  editor.ShowDeviceSettings(Baseline());
  EXPECT_EQ(editor.Known(), Baseline());

  // A confirmed write is what the device holds; the typing of other edits stays.
  editor.Type(HighLevel, "25");
  editor.SetOn(Band::Low, true);
  const TDeviceSettings sent = editor.Commit().Settings;
  editor.Take({Learnt::Kind::Confirmed, sent});
  EXPECT_EQ(editor.Known(), sent);
  EXPECT_EQ(editor.Text(HighLevel), "25");

  // Nothing written: the change goes, what is known is shown again.
  editor.SetOn(Band::Low, false);
  editor.Take({Learnt::Kind::NotWritten, {}});
  // On again, because the confirmed write before had switched the low band on; the dropped change
  // does not lead back to the first reply.
  EXPECT_TRUE(editor.View(Band::Low).On);

  // Found otherwise on the generator: that is shown, and known.
  TDeviceSettings elsewhere = Baseline();
  elsewhere.HighLevel = 12;
  editor.Take({Learnt::Kind::Held, elsewhere});
  EXPECT_EQ(editor.Known(), elsewhere);
  // The generator now holds 12, but the typing in that edit outlives the new record.
  EXPECT_EQ(editor.Text(HighLevel), "25");

  // After a write that was not confirmed it must be read again.
  editor.Take({Learnt::Kind::Unknown, {}});
  EXPECT_EQ(editor.Known(), std::nullopt);
}

// Profile and device count levels differently here, so copying the bytes would set 44 and 48 dBmV.
// The levels must go through dBmV: codes 44 and 48 are both 20.0, which is byte 20 on this device.
TEST(SettingsEditor, ApplyingARecordConvertsLevelsToThisDevice) {
  TDeviceSettings profile = Coded();  // levels as codes
  profile.LowChannel = 0;
  profile.LowPilot1Hz = 150000000;
  profile.LowPilot2Hz = 151000000;
  // Differs from the device's own byte, so the check on the commit shows which of the two was
  // used.
  profile.Opaque1 = 1;
  SettingsEditor editor;
  editor.ShowDeviceSettings(Baseline());  // whole dBmV
  ASSERT_TRUE(editor.ApplySettings(profile));
  const CommitOutcome outcome = editor.Commit();
  ASSERT_EQ(outcome.Result, CommitOutcome::Kind::Ready);
  EXPECT_EQ(outcome.Settings.Opaque1, 0x5A);  // the device's own
  EXPECT_EQ(outcome.Settings.LowLevel, 20);
  EXPECT_EQ(outcome.Settings.HighLevel, 20);
  EXPECT_EQ(outcome.Settings.LowPilot1Hz, 150000000u);
  EXPECT_EQ(outcome.Settings.LowChannel, 0);
}

// Applying a record is stricter than sending back a held one: a value that would pass untouched
// from the generator, such as an on byte of 2 or a level of 31, is refused when a profile brings
// it.
TEST(SettingsEditor, ARecordIsTakenExactlyOrRefused) {
  // NTSC, low band customized at 150 / 151 MHz, whole dBmV.
  const auto profile = [] {
    TDeviceSettings p = Baseline();
    p.LowChannel = 0;
    p.LowPilot1Hz = 150000000;
    p.LowPilot2Hz = 151000000;
    return p;
  };
  struct Row {
    const char* Name;
    TDeviceSettings Device;  // what the generator holds
    std::function<void(TDeviceSettings&)> Change;
    std::string Refusal;  // empty: taken
  };
  // Rows that set Hardware to 0 rewrite both level bytes, since both are then read as codes. At
  // 150 MHz the code 45 is 45 / 2 + 9 - 11 = 20.5, which fits half-dB steps but not whole ones.
  const Row rows[] = {
      {"as it is", Baseline(), [](TDeviceSettings&) {}, ""},
      {"on must be 0 or 1", Baseline(), [](TDeviceSettings& p) { p.HighOn = 2; },
       "High band on 2 is not 0 (off) or 1 (on)"},
      {"a half-dB level on a whole-dBmV generator", Baseline(),
       [](TDeviceSettings& p) { p.Hardware = 0, p.LowLevel = 45, p.HighLevel = 48; },  // 20.5 and 20.0 dBmV
       "Low band level 20.5 dBmV is not a level this generator can hold: it sets levels in steps of 1.0 dBmV"},
      {"a half-dB level on a level-code generator", Coded(),
       [](TDeviceSettings& p) { p.Hardware = 0, p.LowLevel = 45, p.HighLevel = 48; }, ""},
      {"a pilot between kHz", Baseline(), [](TDeviceSettings& p) { p.LowPilot2Hz = 151000001; },
       "Low band Pilot2 151000001 Hz is no whole number of kHz, as the window types pilots"},
      {"a pilot one kHz below the band", Baseline(), [](TDeviceSettings& p) { p.LowPilot1Hz = 119994000; },
       "Low band Pilot1 119.994 MHz lies outside 119.995 to 300.005 MHz"},
      {"a pilot at the limit", Baseline(), [](TDeviceSettings& p) { p.LowPilot1Hz = 119995000; }, ""},
      {"a level outside 10..30", Baseline(), [](TDeviceSettings& p) { p.HighLevel = 31; },
       "High band level 31.0 dBmV is not 10.0 to 30.0"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    TDeviceSettings wanted = profile();
    row.Change(wanted);
    SettingsEditor editor;
    // The device's record has to be shown before the profile is applied, since the level steps it
    // is checked against are those of this generator.
    editor.ShowDeviceSettings(row.Device);
    const Expected<void> taken = editor.ApplySettings(wanted);
    if (!row.Refusal.empty()) {
      ASSERT_FALSE(taken);
      EXPECT_EQ(taken.Reason(), row.Refusal);
      // A refused record has nothing to commit, so the row ends here.
      continue;
    }
    ASSERT_TRUE(taken) << taken.Reason();
    const CommitOutcome outcome = editor.Commit();
    ASSERT_EQ(outcome.Result, CommitOutcome::Kind::Ready) << outcome.Message;
    EXPECT_EQ(outcome.Settings.LowPilot1Hz, wanted.LowPilot1Hz);
    EXPECT_EQ(outcome.Settings.LowPilot2Hz, wanted.LowPilot2Hz);
    // The level bytes can be compared directly only when profile and device count levels the same
    // way; the half-dB row on a level-code generator expects its 45 back unchanged.
    EXPECT_EQ(outcome.Settings.LowLevel, wanted.Hardware == row.Device.Hardware ? wanted.LowLevel : 20);
  }
}

}  // namespace
}  // namespace tessaline
