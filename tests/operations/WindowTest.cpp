#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "WindowRig.h"

namespace kestrel {
namespace {

using namespace window_rig;

using Cmds = std::vector<std::string>;
const Cmds kClosing = {"M0", "D----", "d    "};

// Verify on a PIC card with every Enable box off sends nothing of its own.
void NothingSelected(ActionsRig& rig) {
  for (Box b : {Box::cbProgMem, Box::cbDataMem, Box::cbConfig, Box::cbEepMem})
    rig.boxes.SetChecked(b, false);
}

TEST(OperationWindow, WithoutCardWaitStartsOnTheFirstTickAndEndsWithReady) {
  ActionsRig rig;
  NothingSelected(rig);
  rig.ForgetCommands();
  const std::int64_t t0 = rig.clock.NowMs();
  rig.actions.Execute(akVerify);
  EXPECT_EQ(rig.view.Caption, "VERIFYING");
  EXPECT_EQ(rig.Commands(), kClosing);  // no "K"
  EXPECT_EQ(rig.view.Labels, (std::vector<std::string>{"", "READY"}));
  // 10 ms to the tick, then the 500 ms pause after READY.
  EXPECT_EQ(rig.view.ClosedAtMs - t0, 510);
  EXPECT_EQ(rig.view.Ends, 1);
  EXPECT_FALSE(rig.actions.Busy);
  EXPECT_FALSE(rig.timer1.Enabled());
  EXPECT_FALSE(rig.view.BarVisible);
  EXPECT_TRUE(rig.errors.Messages.empty());
}

TEST(OperationWindow, CaptionsFollowTheKind) {
  const std::pair<TActionKind, const char*> rows[] = {{akRead, "READING DEVICE"},
                                                      {akErase, "ERASING DEVICE"},
                                                      {akBlankCheck, "BLANK CHECK"},
                                                      {akVerify, "VERIFYING"},
                                                      {akProgram, "PROGRAMMING DEVICE"}};
  ActionsRig rig;
  for (const auto& [kind, caption] : rows) {
    rig.actions.SetActionCaption(kind);
    EXPECT_EQ(rig.view.Caption, caption);
  }
  rig.actions.SetActionCaption(akNone);
  EXPECT_EQ(rig.view.Caption, "PROGRAMMING DEVICE");
}

TEST(OperationWindow, SoundOnlyAfterProgramWithTheOptionOn) {
  struct Row {
    TActionKind kind;
    bool option;
    int plays;
  } rows[] = {{akProgram, true, 1}, {akProgram, false, 0}, {akVerify, true, 0}};
  for (const Row& r : rows) {
    ActionsRig rig;
    NothingSelected(rig);
    rig.boxes.SetChecked(Box::cbSoundReady, r.option);
    rig.actions.Execute(r.kind);
    EXPECT_EQ(rig.sounds.Plays, r.plays) << r.kind;
    EXPECT_EQ(rig.view.Label, "READY");
  }
}

TEST(OperationWindow, CardWaitCyclesTheDisplayAndStartsWhenACardComesIn) {
  ActionsRig rig;
  NothingSelected(rig);
  rig.boxes.SetChecked(Box::cbSmartAuto, true);
  rig.card->SetInserted(false);
  const int lampBefore = rig.lamp.Toggles;
  // Seven card-wait ticks, then the card is in.
  int polls = 0;
  rig.timer1.SetCallback([&] {
    if (++polls == 8) rig.card->SetInserted(true);
    rig.actions.Startup();
  });
  rig.ForgetCommands();
  rig.actions.Execute(akVerify);
  // Six ticks a cycle: the seventh starts it again at "DINS."; the eighth
  // poll finds the card.
  EXPECT_EQ(rig.Commands(), (Cmds{"K", "DINS.", "K", "K", "K", "DCARD", "K", "K", "K", "DINS.", "K",
                                  "M0", "D----", "d    "}));
  EXPECT_EQ(rig.lamp.Toggles - lampBefore, 7);
  EXPECT_EQ(rig.view.Labels.front(), "");
  EXPECT_EQ(rig.view.Labels.at(1), "INSERT CARD");
  EXPECT_EQ(rig.view.Label, "READY");
  EXPECT_EQ(rig.view.ClosedAtMs - rig.view.ShownAtMs, 10 + 7 * 300 + 500);
}

TEST(OperationWindow, FifthSilentPollClosesAfterItsTickFinishes) {
  ActionsRig rig;
  rig.boxes.SetChecked(Box::cbSmartAuto, true);
  rig.sim.Config().silent = true;
  rig.ForgetCommands();
  const int toggles = rig.lamp.Toggles;
  rig.actions.Execute(akProgram);
  // The fifth tick still did its card-wait steps before the close.
  EXPECT_EQ(rig.actions.InsertStep, 5);
  EXPECT_EQ(rig.actions.PollFailures, 5);
  EXPECT_EQ(rig.lamp.Toggles - toggles, 5);
  EXPECT_EQ(rig.view.Label, "INSERT CARD");
  EXPECT_FALSE(rig.timer1.Enabled());
  EXPECT_EQ(rig.Commands(),
            (Cmds{"K", "DINS.", "K", "K", "K", "DCARD", "K", "M0", "D----", "d    "}));
  EXPECT_TRUE(rig.errors.Messages.empty());
  EXPECT_EQ(rig.view.Ends, 1);
}

TEST(OperationWindow, AnAnsweredPollResetsTheSilentCount) {
  ActionsRig rig;
  rig.boxes.SetChecked(Box::cbSmartAuto, true);
  rig.card->SetInserted(false);
  int ticks = 0;
  rig.timer1.SetCallback([&] {
    ++ticks;
    // Silent for four polls, then one answer, then silent again.
    rig.sim.Config().silent = ticks != 5;
    rig.actions.Startup();
  });
  rig.actions.Execute(akVerify);
  EXPECT_EQ(ticks, 10);
}

TEST(OperationWindow, AbortDuringTheCardWaitClosesAtOnce) {
  ActionsRig rig;
  rig.boxes.SetChecked(Box::cbSmartAuto, true);
  rig.card->SetInserted(false);
  rig.view.Idle = [&] {
    if (rig.clock.NowMs() >= 700) rig.actions.ButCancelClick();
  };
  rig.ForgetCommands();
  rig.actions.Execute(akProgram);
  EXPECT_EQ(rig.view.ClosedAtMs, 700);
  const Cmds got = rig.Commands();
  EXPECT_EQ(Cmds(got.end() - 3, got.end()), kClosing);
  EXPECT_NE(rig.view.Label, "READY");
}

TEST(OperationWindow, AbortBeforeTheFirstTickNeverRunsTheOperation) {
  ActionsRig rig;
  rig.view.Idle = [&] { rig.actions.ButCancelClick(); };
  rig.ForgetCommands();
  rig.actions.Execute(akProgram);
  EXPECT_EQ(rig.Commands(), kClosing);
  EXPECT_EQ(rig.view.ClosedAtMs, rig.view.ShownAtMs);
}

TEST(OperationWindow, AbortDuringAPassStopsAtTheNextElementWithoutReady) {
  ActionsRig rig;
  for (Box b : {Box::cbDataMem, Box::cbConfig, Box::cbEepMem}) rig.boxes.SetChecked(b, false);
  rig.loop.SetAction([&] {
    if (rig.view.Done == 100) rig.actions.ButCancelClick();
  });
  rig.actions.Execute(akVerify);
  // The click is seen in the pending messages of word 101, which still runs.
  EXPECT_EQ(rig.view.MaxDone, 101);
  EXPECT_NE(rig.view.Label, "READY");
  EXPECT_TRUE(rig.errors.Messages.empty());
  const std::vector<std::string> sent = rig.Commands();
  const std::vector<std::string> tail(sent.end() - 5, sent.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"R04", "I", "M0", "D----", "d    "}));
}

TEST(OperationWindow, Qv2000GetsNoSecondFieldCommands) {
  qvsim::SimConfig qv;
  qv.stamp = {0x10, 0x10, 0x04};  // runs the carried firmware: no upload
  ActionsRig rig(10, qv);
  ASSERT_TRUE(rig.com.IsQv2000);
  rig.boxes.SetChecked(Box::cbEepMem, false);
  rig.ForgetCommands();
  rig.actions.Execute(akProgram);
  const Cmds got = rig.Commands();
  for (const std::string& c : got) EXPECT_NE(c.front(), 'd') << c;
  EXPECT_EQ(Cmds(got.end() - 2, got.end()), (Cmds{"M0", "D----"}));
  EXPECT_TRUE(rig.errors.Messages.empty());
}

TEST(OperationWindow, ClosedPortEndsQuietlyAndTheWindowCloses) {
  ActionsRig rig;
  rig.com.Disconnect();
  rig.actions.Execute(akRead);
  EXPECT_EQ(rig.view.Ends, 1);
  EXPECT_TRUE(rig.errors.Messages.empty());
  EXPECT_NE(rig.view.Label, "READY");
}

TEST(OperationWindow, PortFailureMidPassIsShownOnceAndDropsTheLink) {
  ActionsRig rig;
  rig.loop.SetAction([&] {
    if (rig.view.Done == 40) rig.sim.Config().portGone = true;
  });
  rig.actions.Execute(akVerify);
  ASSERT_EQ(rig.errors.Messages.size(), 1u);
  EXPECT_NE(rig.errors.Messages[0].find("win error code"), std::string::npos);
  EXPECT_FALSE(rig.port.Connected());
  EXPECT_FALSE(rig.lamp.Actions);
  EXPECT_EQ(rig.view.Ends, 1);
  // The keep-alive is off with the link: no second box later.
  rig.loop.RunFor(5000);
  EXPECT_EQ(rig.errors.Messages.size(), 1u);
}

class ThrowingLamp : public RecordingLamp {
 public:
  void SetLampActive(bool) override { throw std::out_of_range("value does not fit"); }
};

TEST(OperationWindow, WhateverAStepThrowsIsShownOnceAndTheWindowCloses) {
  ActionsRig rig;
  ThrowingLamp lamp;
  TActions actions(ActionsDeps{rig.view, rig.timer1, rig.com, rig.devices, rig.boxes, lamp,
                               rig.dialogs, rig.errors, rig.loop, rig.clock, rig.sounds, rig.memo});
  rig.timer1.SetCallback([&] { actions.Startup(); });
  rig.boxes.SetChecked(Box::cbSmartAuto, true);
  rig.card->SetInserted(false);
  rig.ForgetCommands();
  actions.Execute(akProgram);
  EXPECT_EQ(rig.errors.Messages, (std::vector<std::string>{"value does not fit"}));
  EXPECT_EQ(rig.view.Ends, 1);
  EXPECT_EQ(rig.Commands(), (Cmds{"K", "M0", "D----", "d    "}));
}

TEST(ProgressOnly, ShowsABareBarAndHidingSendsNothing) {
  ActionsRig rig;
  rig.ForgetCommands();
  IProgressWindow& progress = rig.actions;
  progress.SetCaption("Uploading to QV2000...");
  progress.SetActionKind(akNone);
  progress.Show();
  EXPECT_TRUE(progress.Visible());
  EXPECT_FALSE(rig.view.CancelOn);
  EXPECT_FALSE(rig.view.LabelVisible);
  EXPECT_TRUE(rig.view.BarVisible);
  EXPECT_TRUE(rig.view.Percent);
  EXPECT_EQ(rig.view.Done, 0);
  EXPECT_EQ(rig.view.Caption, "Uploading to QV2000...");
  EXPECT_FALSE(rig.timer1.Enabled());
  progress.SetTotalParts(300);
  progress.SetPartsComplete(16);
  EXPECT_EQ(rig.view.Total, 300);
  EXPECT_EQ(rig.view.Done, 16);
  rig.loop.RunFor(500);
  progress.Hide();
  EXPECT_FALSE(progress.Visible());
  EXPECT_TRUE(rig.Commands().empty());
  EXPECT_EQ(rig.view.Ends, 0);
}

TEST(Warnings, OffNeitherBeepsNorAsks) {
  ActionsRig rig;
  rig.dialogs.Answer = mrAbort;
  EXPECT_EQ(rig.actions.WarnContentsLost(), mrOK);
  EXPECT_EQ(rig.actions.WarnProtected(), mrOK);
  EXPECT_TRUE(rig.dialogs.Log.empty());
}

TEST(Warnings, OnAskWithOkAndAbort) {
  ActionsRig rig;
  rig.boxes.SetChecked(Box::cbWarnEnable, true);
  rig.dialogs.Answer = mrAbort;
  EXPECT_EQ(rig.actions.WarnContentsLost(), mrAbort);
  rig.dialogs.Answer = mrOK;
  EXPECT_EQ(rig.actions.WarnProtected(), mrOK);
  EXPECT_EQ(rig.dialogs.Log, (std::vector<std::string>{"beep 0", "box", "box"}));
  ASSERT_EQ(rig.dialogs.Boxes.size(), 2u);
  for (const auto& b : rig.dialogs.Boxes) {
    EXPECT_EQ(b.Caption, "Warning!");
    EXPECT_EQ(b.Type, MsgType::mtWarning);
    EXPECT_EQ(b.Buttons, mbOK | mbAbort);
  }
  EXPECT_EQ(rig.dialogs.Boxes[0].Text, "Contents of controller will be lost\r\r");
  EXPECT_EQ(rig.dialogs.Boxes[1].Text, "Controller is protected! \rcan't read contents.");
}

}  // namespace
}  // namespace kestrel
