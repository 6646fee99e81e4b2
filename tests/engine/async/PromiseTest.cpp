/*
 * Checks how promises settle, chain and report errors, then how a timer settles the promises it
 * hands out. The promise tests pump no queue: a handler's effect is asserted straight after the
 * Resolve or Reject that triggers it, so handlers run inside that call. Rejections travel as
 * std::exception_ptr and are read back as text through DescribePromiseError. The timer tests move
 * time on by calling Update with a step in seconds, and waits are tested and settled inside that
 * call.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/Promise.h"
#include "engine/async/PromiseTimer.h"
#include "engine/core/Log.h"

using namespace engine;

TEST(Promise, ResolverCallbacksSettleThePromise) {
  Promise<int>::ResolveFn later;
  // The resolver runs inside the constructor, so `later` is already set on the next line and can
  // settle the promise after the resolver has returned.
  Promise<int> p([&](auto resolve, auto) { later = resolve; });
  EXPECT_TRUE(p.pending());
  later(7);
  EXPECT_EQ(p.state(), PromiseState::Resolved);
  EXPECT_EQ(p.value(), 7);

  Promise<void> r([](auto, auto reject) { reject(MakePromiseError("no")); });
  EXPECT_EQ(r.state(), PromiseState::Rejected);
  EXPECT_EQ(DescribePromiseError(r.error()), "no");

  // An exception leaving the resolver does not escape the constructor; it becomes the rejection.
  Promise<void> thrown([](auto, auto) { throw std::runtime_error("resolver broke"); });
  EXPECT_EQ(DescribePromiseError(thrown.error()), "resolver broke");
}

TEST(Promise, ThenRunsOnResolveAndOnAlreadyResolved) {
  std::vector<std::string> seen;
  Promise<int> p;
  p.Then([&](int v) { seen.push_back("a" + std::to_string(v)); });
  EXPECT_TRUE(seen.empty());
  p.Resolve(3);
  // On a promise that is already resolved the handler runs within Then itself, as "b3" is expected
  // with no further call.
  p.Then([&](int v) { seen.push_back("b" + std::to_string(v)); });
  EXPECT_EQ(seen, (std::vector<std::string>{"a3", "b3"}));
}

TEST(Promise, ChainsValuesAndPromiseReturningSteps) {
  Promise<int> first;
  Promise<std::string> inner;
  std::string result;
  first.Then([](int v) { return v * 2; })
      .Then([&](int v) {
        result = std::to_string(v);
        // Returns a copy of the handle. Resolving the original `inner` below still moves the chain
        // on, so copies share one state.
        return inner;
      })
      .Then([&](const std::string& s) { result += "+" + s; })
      .Done();
  first.Resolve(21);
  EXPECT_EQ(result, "42");  // waits on the inner promise
  inner.Resolve("late");
  EXPECT_EQ(result, "42+late");
}

TEST(Promise, VoidChainToVoidPromise) {
  Promise<void> a, b;
  int steps = 0;
  a.Then([&] {
     ++steps;
     return b;
   }).Then([&] { ++steps; });
  a.Resolve();
  EXPECT_EQ(steps, 1);
  b.Resolve();
  EXPECT_EQ(steps, 2);
}

TEST(Promise, FailureSkipsStepsUntilCaught) {
  Promise<int> p;
  int ran = 0;
  std::string caught;
  bool after = false;
  p.Then([&](int) { ++ran; })
      .Then([&] { ++ran; })
      .Catch([&](std::exception_ptr e) { caught = DescribePromiseError(e); })
      .Then([&] { after = true; });
  p.Reject("broken");
  EXPECT_EQ(ran, 0);
  EXPECT_EQ(caught, "broken");
  EXPECT_TRUE(after) << "a handled failure lets the chain go on";
}

TEST(Promise, ThrowingStepRejectsTheNext) {
  Promise<void> p;
  std::string caught;
  // The explicit `-> int` is needed because a lambda that only throws would otherwise be deduced
  // to return void.
  p.Then([]() -> int { throw std::runtime_error("step failed"); }).Catch([&](std::exception_ptr e) { caught = DescribePromiseError(e); });
  p.Resolve();
  EXPECT_EQ(caught, "step failed");
}

TEST(Promise, ThenWithRejectionHandlerRecovers) {
  Promise<int> p;
  int got = 0;
  // The second handler's return value replaces the failure: -1 reaches the next step as an
  // ordinary value.
  p.Then([](int v) { return v; }, [](std::exception_ptr) { return -1; }).Then([&](int v) { got = v; });
  p.Reject("x");
  EXPECT_EQ(got, -1);
}

TEST(Promise, DoneLogsOnlyUnhandledFailures) {
  LogCapture log;
  Promise<void> handled, unhandled, fine;
  handled.Catch([](std::exception_ptr) {}).Done();
  unhandled.Then([] {}).Done();
  fine.Done([] {});
  handled.Reject("quiet");
  fine.Resolve();
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  unhandled.Reject("loud failure");
  EXPECT_TRUE(log.Contains("loud failure", LogLevel::Error));
  EXPECT_EQ(log.Count(LogLevel::Error), 1);

  // An error thrown by Done's own step is unhandled too.
  Promise<void> last;
  last.Done([] { throw std::runtime_error("in done"); });
  last.Resolve();
  EXPECT_TRUE(log.Contains("in done", LogLevel::Error));
}

TEST(Promise, SettlingTwiceKeepsTheFirstOutcome) {
  LogCapture log;
  Promise<int> p;
  p.Resolve(1);
  p.Resolve(2);
  p.Reject("late");
  EXPECT_EQ(p.value(), 1);
  EXPECT_EQ(p.state(), PromiseState::Resolved);
  // One error for each ignored attempt: the second Resolve and the Reject.
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

// ---------------------------------------------------------------- timer

TEST(PromiseTimer, WaitForResolvesOnTheUpdateThatReachesTheTime) {
  PromiseTimer timer;
  int done = 0;
  timer.WaitFor(1).Then([&] { ++done; });
  timer.Update(0.5f);
  EXPECT_EQ(done, 0);
  // 0.5 + 0.49 is 0.99, just short of the second; the next 0.01 reaches it.
  timer.Update(0.49f);
  EXPECT_EQ(done, 0);
  timer.Update(0.01f);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(timer.pendingCount(), 0);

  // Fifty steps of 0.02 make one second, despite binary rounding.
  timer.WaitFor(1).Then([&] { ++done; });
  // 49 steps make 0.98 s and must not fire yet.
  for (int i = 0; i < 49; ++i) timer.Update(0.02f);
  EXPECT_EQ(done, 1);
  timer.Update(0.02f);
  EXPECT_EQ(done, 2);
}

TEST(PromiseTimer, ConditionsAreFirstTestedInTheNextUpdate) {
  PromiseTimer timer;
  int calls = 0;
  bool resolved = false;
  timer.WaitUntil([&](const TimeData&) {
         ++calls;
         return true;
       }).Then([&] { resolved = true; });
  EXPECT_EQ(calls, 0) << "never inside the call";
  EXPECT_FALSE(resolved);
  // A step of zero still counts as an update, so the condition is tested.
  timer.Update(0);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(resolved);

  // WaitFor(0) also waits for an update.
  bool zero = false;
  timer.WaitFor(0).Then([&] { zero = true; });
  EXPECT_FALSE(zero);
  timer.Update(0);
  EXPECT_TRUE(zero);
}

TEST(PromiseTimer, ConditionsSeeElapsedAndDeltaTime) {
  PromiseTimer timer;
  timer.Update(5);  // time before the wait does not count
  std::vector<TimeData> seen;
  // WaitWhile ends once its condition is false: 0.1 is below 0.3 and keeps waiting, 0.1 + 0.25 =
  // 0.35 ends it.
  timer.WaitWhile([&](const TimeData& t) {
    seen.push_back(t);
    return t.elapsedTime < 0.3f;
  });
  timer.Update(0.1f);
  timer.Update(0.25f);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_FLOAT_EQ(seen[0].elapsedTime, 0.1f);
  EXPECT_FLOAT_EQ(seen[0].deltaTime, 0.1f);
  EXPECT_FLOAT_EQ(seen[1].elapsedTime, 0.35f);
  EXPECT_FLOAT_EQ(seen[1].deltaTime, 0.25f);
  EXPECT_EQ(seen[1].elapsedUpdates, 2);
  EXPECT_EQ(timer.pendingCount(), 0);
}

TEST(PromiseTimer, WaitsMadeByAHandlerStartNextUpdate) {
  PromiseTimer timer;
  int stage = 0;
  timer.WaitFor(0).Then([&] {
    stage = 1;
    // Made while Update is running, this wait is not tested in that same pass even though its
    // condition is already true; stage stays 1 until the next Update.
    return timer.WaitUntil([](const TimeData&) { return true; });
  }).Then([&] { stage = 2; });
  timer.Update(0.1f);
  EXPECT_EQ(stage, 1);
  timer.Update(0.1f);
  EXPECT_EQ(stage, 2);
}

TEST(PromiseTimer, ThrowingConditionRejectsItsWaitOnly) {
  PromiseTimer timer;
  std::string error;
  bool other = false;
  timer.WaitUntil([](const TimeData&) -> bool { throw std::runtime_error("bad predicate"); })
      .Catch([&](std::exception_ptr e) { error = DescribePromiseError(e); });
  timer.WaitUntil([](const TimeData&) { return true; }).Then([&] { other = true; });
  timer.Update(0.1f);
  EXPECT_EQ(error, "bad predicate");
  EXPECT_TRUE(other);
  EXPECT_EQ(timer.pendingCount(), 0);
}

TEST(PromiseTimer, CancelRejectsAPendingWait) {
  PromiseTimer timer;
  auto w = timer.WaitFor(1);
  EXPECT_TRUE(timer.Cancel(w));
  EXPECT_EQ(w.state(), PromiseState::Rejected);
  // The wait left the timer with the first Cancel, so there is nothing more to cancel.
  EXPECT_FALSE(timer.Cancel(w));
  EXPECT_EQ(timer.pendingCount(), 0);
}
