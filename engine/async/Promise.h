#pragma once
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

template <class T>
class Promise;

enum class PromiseState { Pending, Resolved, Rejected };

// Failures travel as exception pointers, so any thrown error can reject a chain.
std::exception_ptr MakePromiseError(const std::string& message);
// The message of a failure ("unknown error" when it carries none).
std::string DescribePromiseError(const std::exception_ptr& error);
// Where Done() sends a failure nobody handled: the error log.
void ReportUnhandledPromiseError(const std::exception_ptr& error);

namespace detail {
template <class T>
struct PromiseStored {
  using type = T;
};
template <>
struct PromiseStored<void> {
  using type = std::monostate;
};
template <class T>
struct ResolveFnOf {
  using type = std::function<void(T)>;
};
template <>
struct ResolveFnOf<void> {
  using type = std::function<void()>;
};
template <class X>
struct IsPromise : std::false_type {};
template <class U>
struct IsPromise<Promise<U>> : std::true_type {
  using value_type = U;
};

// Calls `f` with the stored value (or nothing for a void promise).
template <class T, class F>
decltype(auto) CallWithValue(F& f, const typename PromiseStored<T>::type& v) {
  if constexpr (std::is_void_v<T>) {
    (void)v;
    return f();
  } else {
    return f(v);
  }
}
template <class T, class F>
using ResultOf = decltype(CallWithValue<T>(std::declval<F&>(), std::declval<const typename PromiseStored<T>::type&>()));

// The promise a step returning R leads to: void -> Promise<void>, Promise<U> -> Promise<U>,
// anything else -> Promise<R>.
template <class R>
struct NextPromise {
  using type = Promise<std::decay_t<R>>;
};
template <>
struct NextPromise<void> {
  using type = Promise<void>;
};
template <class U>
struct NextPromise<Promise<U>> {
  using type = Promise<U>;
};
}  // namespace detail

// A value that arrives later, or a failure. Handlers run at once when the promise is
// settled (or when attached to a settled one), on the thread that settles it: in the
// game, always the main thread. Copies share one state.
//
//   Promise<int> p;                      // or Promise<int>([](auto resolve, auto reject) {...})
//   p.Then([](int v) { return v * 2; })  // Promise<int>
//    .Then([](int v) { return timer.WaitFor(v); })  // a promise-returning step is followed
//    .Catch([](std::exception_ptr e) { ... })
//    .Done();                             // ends the chain; an unhandled failure is logged
template <class T>
class Promise {
 public:
  using value_type = T;
  using Stored = typename detail::PromiseStored<T>::type;
  using ResolveFn = typename detail::ResolveFnOf<T>::type;
  using RejectFn = std::function<void(std::exception_ptr)>;

  Promise() : m_s(std::make_shared<State>()) {}
  // Runs `resolver(resolve, reject)` now; an error it throws rejects the promise.
  explicit Promise(const std::function<void(ResolveFn, RejectFn)>& resolver) : Promise() {
    auto s = m_s;
    ResolveFn resolve;
    if constexpr (std::is_void_v<T>)
      resolve = [s] { Settle(s, Stored{}); };
    else
      resolve = [s](T v) { Settle(s, Stored(std::move(v))); };
    RejectFn reject = [s](std::exception_ptr e) { Fail(s, std::move(e)); };
    try {
      resolver(std::move(resolve), std::move(reject));
    } catch (...) {
      Fail(s, std::current_exception());
    }
  }

  static Promise Rejected(std::exception_ptr error) {
    Promise p;
    p.Reject(std::move(error));
    return p;
  }
  static Promise Rejected(const std::string& message) { return Rejected(MakePromiseError(message)); }

  PromiseState state() const { return m_s->state; }
  bool pending() const { return m_s->state == PromiseState::Pending; }
  // The value once resolved (a default value before).
  const Stored& value() const { return m_s->value ? *m_s->value : EmptyValue(); }
  std::exception_ptr error() const { return m_s->error; }
  bool SameAs(const Promise& other) const { return m_s == other.m_s; }

  // Settling a settled promise is a programming error: it is logged and ignored.
  void Resolve()
    requires std::is_void_v<T>
  {
    Settle(m_s, Stored{});
  }
  template <class V>
    requires(!std::is_void_v<T> && std::is_constructible_v<Stored, V &&>)
  void Resolve(V&& v) {
    Settle(m_s, Stored(std::forward<V>(v)));
  }
  void Reject(std::exception_ptr error) { Fail(m_s, std::move(error)); }
  void Reject(const std::string& message) { Fail(m_s, MakePromiseError(message)); }

  // The next step runs with the value; what it returns resolves the next promise (a
  // returned promise is followed). A failure skips it and passes down the chain.
  template <class F>
  auto Then(F onResolved) const {
    using R = detail::ResultOf<T, F>;
    using Next = typename detail::NextPromise<R>::type;
    Next next;
    AddHandlers(
        m_s, [onResolved, next](const Stored& v) mutable { RunStep<T, R>(onResolved, v, next); },
        [next](std::exception_ptr e) mutable { next.Reject(std::move(e)); });
    return next;
  }
  // As Then, and a failure goes to `onRejected(error)`, whose result (of the same kind as
  // `onResolved`'s) resolves the next promise instead.
  template <class F, class G>
  auto Then(F onResolved, G onRejected) const {
    using R = detail::ResultOf<T, F>;
    using Next = typename detail::NextPromise<R>::type;
    static_assert(std::is_same_v<typename detail::NextPromise<std::invoke_result_t<G&, std::exception_ptr>>::type, Next>,
                  "onRejected must lead to the same kind of promise as onResolved");
    Next next;
    AddHandlers(
        m_s, [onResolved, next](const Stored& v) mutable { RunStep<T, R>(onResolved, v, next); },
        [onRejected, next](std::exception_ptr e) mutable {
          using RR = std::invoke_result_t<G&, std::exception_ptr>;
          auto call = [&onRejected, &e] { return onRejected(e); };
          RunStep<void, RR>(call, std::monostate{}, next);
        });
    return next;
  }
  // Handles a failure; the returned promise resolves when this one resolves or once the
  // handler has run (and is rejected when the handler throws).
  template <class G>
  Promise<void> Catch(G onRejected) const {
    Promise<void> next;
    AddHandlers(
        m_s, [next](const Stored&) mutable { next.Resolve(); },
        [onRejected, next](std::exception_ptr e) mutable {
          try {
            onRejected(e);
            next.Resolve();
          } catch (...) {
            next.Reject(std::current_exception());
          }
        });
    return next;
  }
  // Ends a chain: a failure that reaches here unhandled goes to the error log, as does an
  // error thrown by `onResolved`.
  void Done() const {
    AddHandlers(m_s, [](const Stored&) {}, [](std::exception_ptr e) { ReportUnhandledPromiseError(e); });
  }
  template <class F>
  void Done(F onResolved) const {
    Then(std::move(onResolved)).Done();
  }
  template <class F, class G>
  void Done(F onResolved, G onRejected) const {
    Then(std::move(onResolved), std::move(onRejected)).Done();
  }

 private:
  template <class U>
  friend class Promise;

  struct State {
    PromiseState state = PromiseState::Pending;
    std::optional<Stored> value;
    std::exception_ptr error;
    std::vector<std::pair<std::function<void(const Stored&)>, std::function<void(std::exception_ptr)>>> handlers;
  };

  static const Stored& EmptyValue() {
    static const Stored empty{};
    return empty;
  }
  static void AddHandlers(const std::shared_ptr<State>& s, std::function<void(const Stored&)> ok,
                          std::function<void(std::exception_ptr)> fail) {
    switch (s->state) {
      case PromiseState::Pending:
        s->handlers.emplace_back(std::move(ok), std::move(fail));
        break;
      case PromiseState::Resolved:
        ok(*s->value);
        break;
      case PromiseState::Rejected:
        fail(s->error);
        break;
    }
  }
  static void Settle(const std::shared_ptr<State>& s, Stored v);
  static void Fail(const std::shared_ptr<State>& s, std::exception_ptr e);

  // Runs one step and settles `next` with its outcome.
  template <class In, class R, class F, class N>
  static void RunStep(F& f, const typename detail::PromiseStored<In>::type& v, N& next) {
    try {
      if constexpr (std::is_void_v<R>) {
        detail::CallWithValue<In>(f, v);
        next.Resolve();
      } else if constexpr (detail::IsPromise<std::decay_t<R>>::value) {
        auto inner = detail::CallWithValue<In>(f, v);
        using U = typename detail::IsPromise<std::decay_t<R>>::value_type;
        using InnerStored = typename detail::PromiseStored<U>::type;
        Promise<U>::AddHandlers(
            inner.m_s,
            [next](const InnerStored& iv) mutable {
              if constexpr (std::is_void_v<U>) {
                (void)iv;
                next.Resolve();
              } else {
                next.Resolve(iv);
              }
            },
            [next](std::exception_ptr e) mutable { next.Reject(std::move(e)); });
      } else {
        next.Resolve(detail::CallWithValue<In>(f, v));
      }
    } catch (...) {
      next.Reject(std::current_exception());
    }
  }

  std::shared_ptr<State> m_s;
};

namespace detail {
void ReportSettledTwice();
}

template <class T>
void Promise<T>::Settle(const std::shared_ptr<State>& s, Stored v) {
  if (s->state != PromiseState::Pending) {
    detail::ReportSettledTwice();
    return;
  }
  s->state = PromiseState::Resolved;
  s->value = std::move(v);
  auto handlers = std::move(s->handlers);
  s->handlers.clear();
  for (auto& h : handlers) h.first(*s->value);
}

template <class T>
void Promise<T>::Fail(const std::shared_ptr<State>& s, std::exception_ptr e) {
  if (s->state != PromiseState::Pending) {
    detail::ReportSettledTwice();
    return;
  }
  s->state = PromiseState::Rejected;
  s->error = e ? std::move(e) : MakePromiseError("rejected without an error");
  auto handlers = std::move(s->handlers);
  s->handlers.clear();
  for (auto& h : handlers) h.second(s->error);
}

// A promise already resolved with `value` (or with nothing).
inline Promise<void> ResolvedPromise() {
  Promise<void> p;
  p.Resolve();
  return p;
}
template <class T>
Promise<std::decay_t<T>> ResolvedPromise(T&& value) {
  Promise<std::decay_t<T>> p;
  p.Resolve(std::forward<T>(value));
  return p;
}

}  // namespace engine
