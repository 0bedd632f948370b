/*
 * Drives modal dialog loops, posted messages and timers with a script in place of a person. A test
 * queues steps on a TestDriver, then calls ShowModally, which takes the steps one by one until a
 * handler calls Dismiss or the window is closed, and returns the result. Windows, driver, posts
 * and timers meet in the window system behind platform::Windows(), which the fixture resets before
 * and after each test. Steps and handlers must therefore be in place before the loop starts. Time
 * is virtual: it moves when a test or a step advances the clock, so timer results are exact.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/event_handler.h"
#include "platform/frame_window.h"
#include "platform/library_error.h"
#include "platform/test_driver.h"
#include "platform/timer.h"
#include "platform/window_driver.h"
#include "tests/platform/window_test_support.h"

namespace {

using platform::Event;
using platform::EventKind;
using platform::FrameWindow;

// Ends with the command that arrives; command 10 first opens the next dialog modally and
// keeps what it returned.
class Dialog : public FrameWindow {
 public:
  // The depth limits the nesting: each inner dialog gets one less, and at depth 1 command 10 is an
  // ordinary result like any other. Results is a borrowed pointer shared by the whole chain, so
  // the vector must outlive the dialogs.
  Dialog(int id, Window* owner, std::vector<int>* results, int depth)
      : FrameWindow(id, nullptr, owner, platform::Rect{0, 0, 100, 100}, "Dialog " + std::to_string(id)),
        handler_([this, results, depth](Event& event) {
          if (event.kind != EventKind::kCommand) return false;
          if (event.id == 10 && depth > 1) {
            // The inner dialog lives on this handler's stack, and ShowModally returns only after
            // its loop has ended. The outer handler is suspended meanwhile, so results are pushed
            // from the innermost dialog outwards.
            Dialog inner(Id() + 1, this, results, depth - 1);
            results->push_back(inner.ShowModally());
            // Once the inner loop is over, this dialog must be the top modal one again, or the
            // following steps would go to the wrong window.
            EXPECT_EQ(platform::Windows().ActiveModal(), this);
            return true;
          }
          // The command id becomes the return value of ShowModally: Command(44) makes it return
          // 44.
          Dismiss(event.id);
          return true;
        }) {
    // Attached in the body, when both the frame and handler_ are fully built.
    handler_.HandleEventsFor(*this);
  }

 private:
  // The lambda inside captures this. As a member it is destroyed before the FrameWindow base, so
  // the handler goes first and the window after it.
  platform::FunctionHandler handler_;
};

class WindowModalTest : public WindowTest {};

// Command 10 goes to dialogs 1, 2 and 3 and opens the next one each time. Commands 44, 33, 22 and
// 11 then end dialogs 4, 3, 2 and 1.
TEST_F(WindowModalTest, ModalLoopsNestFourDeepAndReturnTheirResults) {
  std::vector<int> results;
  std::vector<std::size_t> depths;
  platform::TestDriver driver;
  auto depth = [&](FrameWindow&) { depths.push_back(platform::Windows().ModalStack().size()); };
  // One script serves all four nested loops: whichever loop is innermost takes the next step.
  // After Command(44) ends dialog 4, the second Do therefore runs in dialog 3.
  driver.ExpectDialog(1).Command(10)
      .ExpectDialog(2).Command(10)
      .ExpectDialog(3).Command(10)
      .ExpectDialog(4).Do(depth).Command(44)
      .Do(depth).Command(33)
      .Command(22)
      .Command(11);
  Dialog outer(1, nullptr, &results, 4);
  EXPECT_EQ(outer.ShowModally(), 11);
  // The 11 is missing here because only inner results are pushed; the outermost result goes
  // straight to the test.
  EXPECT_EQ(results, (std::vector<int>{44, 33, 22}));
  // The first sample is taken with dialogs 1 to 4 open, the second after dialog 4 has left the
  // stack.
  EXPECT_EQ(depths, (std::vector<std::size_t>{4, 3}));
  EXPECT_TRUE(driver.Finished());
  EXPECT_TRUE(platform::Windows().ModalStack().empty());
  // Shows are listed in the order they were opened, not the order they ended, so entry 0 belongs
  // to the dialog that finished last.
  const auto& shows = platform::Windows().ModalShows();
  ASSERT_EQ(shows.size(), 4u);
  EXPECT_EQ(shows[0].id, 1);
  EXPECT_EQ(shows[0].result, 11);
  EXPECT_EQ(shows[3].id, 4);
  EXPECT_EQ(shows[3].title, "Dialog 4");
  EXPECT_EQ(shows[3].result, 44);
}

// No handler is attached, so the zero comes from closing itself and not from a Dismiss.
TEST_F(WindowModalTest, ClosingAModalDialogEndsItWithZero) {
  FrameWindow dialog(5, nullptr, nullptr, {}, "Closable");
  platform::TestDriver driver;
  driver.Close();
  EXPECT_EQ(dialog.ShowModally(), 0);
  EXPECT_FALSE(dialog.IsVisible());
}

TEST_F(WindowModalTest, ATestWhoseStepsRunOutFailsAtOnceInsteadOfWaiting) {
  std::vector<int> results;
  platform::TestDriver driver;
  driver.Command(10);  // the inner dialog then finds no step
  Dialog outer(1, nullptr, &results, 2);
  // A plain try is used instead of EXPECT_THROW because the message is checked too: it has to name
  // the dialog that ran dry, the inner one.
  try {
    outer.ShowModally();
    FAIL() << "no error";
  } catch (const platform::TestDriverError& error) {
    EXPECT_NE(std::string(error.what()).find("no step left while dialog 2 \"Dialog 2\" waits"), std::string::npos)
        << error.what();
  }
  // The error leaves through both nested ShowModally calls and the handler between them; each loop
  // has to take its dialog off the stack on the way out.
  EXPECT_TRUE(platform::Windows().ModalStack().empty());
  EXPECT_FALSE(outer.IsModal());
}

// With no TestDriver alive nothing can supply input, so the loop has to give up with an exception
// or the test run would hang.
TEST_F(WindowModalTest, WithoutADriverAModalLoopThrowsInsteadOfWaiting) {
  FrameWindow dialog(5, nullptr, nullptr, {}, "Nobody");
  EXPECT_THROW(dialog.ShowModally(), platform::DriverExhausted);
  EXPECT_TRUE(platform::Windows().ModalStack().empty());
}

TEST_F(WindowModalTest, AnotherDialogThanExpectedIsReported) {
  FrameWindow dialog(5, nullptr, nullptr, {}, "Five");
  platform::TestDriver driver;
  // Dialog 5 is shown where the script expects 6, and the mismatch comes out of ShowModally
  // itself.
  driver.ExpectDialog(6).Press(1);
  EXPECT_THROW(dialog.ShowModally(), platform::TestDriverError);
}

TEST_F(WindowModalTest, AStepOnAMissingControlIsReportedWithWhatIsThere) {
  FrameWindow dialog(5, nullptr, nullptr, {}, "Five");
  platform::TestDriver driver;
  driver.Check(77, true);
  try {
    dialog.ShowModally();
    FAIL() << "no error";
  } catch (const platform::TestDriverError& error) {
    // The text carries the step as well as the dialog, so a failing script can be found from the
    // message alone.
    EXPECT_NE(std::string(error.what()).find("check 77 on: no control 77 is showing in dialog 5"), std::string::npos)
        << error.what();
  }
}

TEST_F(WindowModalTest, MessagesPostedDuringAStepArriveAfterItBeforeTheNextStep) {
  FrameWindow dialog(5, nullptr, nullptr, {}, "Posting");
  std::vector<std::string> order;
  platform::FunctionHandler handler([&](Event& event) {
    if (event.kind == EventKind::kCommand && event.id == 20) {
      // Both posts are made before "command 20 done" is noted, yet that note comes first in the
      // expected order: posting only queues, it does not call the handler.
      dialog.PostUserMessage(platform::kFirstUserMessage + 1, 7, 8);
      dialog.PostCommand(21);
      order.push_back("command 20 done");
      return true;
    }
    if (event.kind == EventKind::kUser) {
      order.push_back("user " + std::to_string(event.param1) + " " + std::to_string(event.param2));
      return true;
    }
    if (event.kind == EventKind::kCommand && event.id == 21) {
      order.push_back("command 21");
      return true;
    }
    // This catch-all must come after the tests for 20 and 21, or either command would end the
    // dialog. Here it takes the 1 from Press(1).
    if (event.kind == EventKind::kCommand) {
      dialog.Dismiss(event.id);
      return true;
    }
    return false;
  });
  handler.HandleEventsFor(dialog);
  platform::TestDriver driver;
  driver.Command(20).Do([&](FrameWindow&) { order.push_back("next step"); }).Press(1);
  EXPECT_EQ(dialog.ShowModally(), 1);
  EXPECT_EQ(order, (std::vector<std::string>{"command 20 done", "user 7 8", "command 21", "next step"}));
}

TEST_F(WindowModalTest, APostedCommandCanEndTheDialogThatPostedIt) {
  FrameWindow dialog(5, nullptr, nullptr, {}, "Self");
  platform::FunctionHandler handler([&](Event& event) {
    if (event.kind != EventKind::kCommand) return false;
    if (event.id == 4105) {
      // The script has a single step, so the posted command must arrive before the loop asks for
      // another; otherwise the driver would run out and throw.
      dialog.PostCommand(1);  // OK follows
    } else {
      dialog.Dismiss(event.id);
    }
    return true;
  });
  handler.HandleEventsFor(dialog);
  platform::TestDriver driver;
  driver.Command(4105);
  EXPECT_EQ(dialog.ShowModally(), 1);
}

TEST_F(WindowModalTest, AnotherThreadMayPostAndOnlyTheWindowThreadIsTheWindowThread) {
  FrameWindow window(5, nullptr, nullptr, {}, "Target");
  std::vector<int> seen;
  platform::FunctionHandler handler([&](Event& event) {
    if (event.kind == EventKind::kUser) seen.push_back(event.id);
    return false;
  });
  handler.HandleEventsFor(window);
  // Starts as true, the wrong answer, so the check fails if the worker never writes it.
  bool otherIsWindowThread = true;
  std::thread worker([&] {
    otherIsWindowThread = platform::IsWindowThread();
    window.PostUserMessage(0x1000);
  });
  // Joining first makes it sound to read what the worker wrote, and guarantees that the post is
  // already queued when the checks run.
  worker.join();
  EXPECT_FALSE(otherIsWindowThread);
  EXPECT_TRUE(platform::IsWindowThread());
  // The message is still waiting: a post from another thread does not run the handler there. It
  // arrives when this thread dispatches.
  EXPECT_TRUE(seen.empty());
  platform::Windows().DispatchPosted();
  EXPECT_EQ(seen, std::vector<int>{0x1000});
}

TEST_F(WindowModalTest, APostForAWindowThatIsGoneIsDropped) {
  auto window = std::make_unique<FrameWindow>(5, nullptr, nullptr, platform::Rect{}, "Gone");
  window->PostUserMessage(0x1000);
  // The window goes while its message is still queued. Dispatching must drop that message and also
  // leave no entry behind.
  window.reset();
  platform::Windows().DispatchPosted();
  EXPECT_EQ(platform::Windows().PendingPosts(), 0u);
}

TEST_F(WindowModalTest, TimersFireOnTheVirtualClockInTimeOrder) {
  FrameWindow window(5, nullptr, nullptr, {}, "Ticking");
  std::vector<std::string> ticks;
  platform::FunctionHandler handler([&](Event& event) {
    if (event.kind != EventKind::kTimer) return false;
    ticks.push_back("window " + std::to_string(event.id) + " at " +
                    std::to_string(platform::Windows().ClockMilliseconds()));
    return true;
  });
  handler.HandleEventsFor(window);
  // The window's timer and the Timer object run on the same clock, 500 and 300 milliseconds apart,
  // and both repeat until stopped.
  window.StartTimer(1, 500);
  platform::Timer timer;
  timer.Start(300, [&] { ticks.push_back("timer at " + std::to_string(platform::Windows().ClockMilliseconds())); });
  EXPECT_TRUE(ticks.empty());
  platform::Windows().AdvanceClock(1000);
  // A single advance of 1000 replays the ticks in time order, and each handler reads the clock at
  // its own due time, not at 1000. The 300 timer is next due at 1200, so it has three ticks.
  EXPECT_EQ(ticks, (std::vector<std::string>{"timer at 300", "window 1 at 500", "timer at 600", "timer at 900",
                                             "window 1 at 1000"}));
  EXPECT_EQ(platform::Windows().ClockMilliseconds(), 1000u);
  ticks.clear();
  timer.Stop();
  window.StopTimer(1);
  platform::Windows().AdvanceClock(5000);
  EXPECT_TRUE(ticks.empty());
}

TEST_F(WindowModalTest, TheNextTimerDueTellsADriverHowLongItMayWaitForAKey) {
  EXPECT_EQ(platform::Windows().NextTimerDue(), std::nullopt);
  FrameWindow window(5, nullptr, nullptr, {}, "Ticking");
  window.StartTimer(1, 500);
  platform::Timer timer;
  timer.Start(300, [] {});
  EXPECT_EQ(platform::Windows().NextTimerDue(), 300u);
  platform::Windows().AdvanceClock(350);
  // The value is a point on the clock, not a remaining wait: at 350 it is 500, not 150. The 300
  // timer has fired and is due again at 600, so the window's timer comes first.
  EXPECT_EQ(platform::Windows().NextTimerDue(), 500u);
  timer.Stop();
  window.StopTimer(1);
  EXPECT_EQ(platform::Windows().NextTimerDue(), std::nullopt);
}

TEST_F(WindowModalTest, ATimerTicksWhileAModalDialogWaitsWhenTheTestMovesTheClock) {
  FrameWindow dialog(5, nullptr, nullptr, {}, "Animated");
  int frames = 0;
  platform::Timer timer;
  timer.Start(500, [&] { ++frames; });
  platform::FunctionHandler handler([&](Event& event) {
    if (event.kind != EventKind::kCommand) return false;
    dialog.Dismiss(event.id);
    return true;
  });
  handler.HandleEventsFor(dialog);
  platform::TestDriver driver;
  // Minus one tells a step that never ran from one that saw no ticks.
  int seenInside = -1;
  // An advance of 1600 passes 500, 1000 and 1500, hence three frames. The count is taken by the
  // next step, while the dialog is still open.
  driver.AdvanceClock(1600).Do([&](FrameWindow&) { seenInside = frames; }).Press(1);
  EXPECT_EQ(dialog.ShowModally(), 1);
  EXPECT_EQ(seenInside, 3);
}

TEST_F(WindowModalTest, ADestroyedTimerOwnerStopsItsTimers) {
  int ticks = 0;
  {
    platform::Timer timer;
    timer.Start(100, [&] { ++ticks; });
  }
  {
    FrameWindow window(5, nullptr, nullptr, {}, "Short");
    window.StartTimer(3, 100);
  }
  platform::Windows().AdvanceClock(1000);
  EXPECT_EQ(ticks, 0);
}

TEST_F(WindowModalTest, AnOuterDialogDismissedFromAnInnerOneEndsAfterIt) {
  FrameWindow outer(1, nullptr, nullptr, {}, "Outer");
  FrameWindow inner(2, nullptr, &outer, {}, "Inner");
  platform::FunctionHandler outerHandler([&](Event& event) {
    if (event.kind != EventKind::kCommand) return false;
    inner.ShowModally();
    return true;
  });
  platform::FunctionHandler innerHandler([&](Event& event) {
    if (event.kind != EventKind::kCommand) return false;
    // The outer dialog is dismissed while the inner loop is still running inside its handler. Its
    // 9 is kept until that loop has ended with 3 and the handler has returned.
    outer.Dismiss(9);
    inner.Dismiss(3);
    return true;
  });
  outerHandler.HandleEventsFor(outer);
  innerHandler.HandleEventsFor(inner);
  platform::TestDriver driver;
  // Command 5 goes to the outer dialog and opens the inner one, which then receives command 6.
  driver.Command(5).Command(6);
  EXPECT_EQ(outer.ShowModally(), 9);
  EXPECT_TRUE(driver.Finished());
}

TEST_F(WindowModalTest, ADialogThatIsModalAlreadyCannotBeShownModallyAgain) {
  FrameWindow dialog(5, nullptr, nullptr, {}, "Once");
  platform::TestDriver driver;
  bool refused = false;
  driver.Do([&](FrameWindow& shown) {
    try {
      // Tried from inside the dialog's own loop. The refusal is an exception, and the first loop
      // must survive it so that the Close step can still end it with 0.
      shown.ShowModally();
    } catch (const platform::LibraryError&) {
      refused = true;
    }
  }).Close();
  EXPECT_EQ(dialog.ShowModally(), 0);
  EXPECT_TRUE(refused);
}

// Drivers nest like a stack: a new one takes the place of the current one and puts it back when
// destroyed.
TEST_F(WindowModalTest, ATestDriverGivesThePlaceBackWhenItEnds) {
  platform::TestDriver outer;
  {
    platform::TestDriver inner;
    EXPECT_EQ(platform::Windows().Driver(), &inner);
  }
  EXPECT_EQ(platform::Windows().Driver(), &outer);
}

}  // namespace
