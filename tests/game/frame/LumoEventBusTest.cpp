/*
 * Checks the event bus, which keeps one chain of handlers for each event id and lets a chain hold
 * a single handler signature at a time. Handlers are registered as an owner with a method or as a
 * lambda, and each registration returns a handle that can undo it or be tied to a node. Dispatch
 * calls the chain at once and passes errors to the sender, while DispatchDeferred copies its
 * values and delivers them in a later frame, which the tests reach with Step. Most tests record
 * calls in Hud or in a list of strings and compare the exact order.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "FrameCoreSupport.h"
#include "game/frame/events/EventID.h"
#include "game/frame/events/LumoEventBus.h"
#include "game/frame/events/LumoEventBusListenerDestroyTrigger.h"

namespace quillo::test {

// Stands for a payload type of a higher layer (a seat, an ad placement).
enum class Seat : int { A = 0, B = 1 };

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A listener as components write them: handlers are its methods.
struct Hud {
    // Calls in the order of delivery. Each entry holds the handler's label and the value, so one
    // list shows who was called and with what.
    std::vector<std::string> seen;
    void OnPoints(int points) { seen.push_back("points " + std::to_string(points)); }
    // Same signature as OnPoints with another label, so that two methods of one owner can share a
    // chain and still be told apart.
    void OnPointsAgain(int points) { seen.push_back("again " + std::to_string(points)); }
    void OnPing() { seen.push_back("ping"); }
    // Text is taken by reference and the numbers as floats, so the tests can see which argument
    // types each form of dispatch accepts.
    void OnToast(const std::string& text, float from, float to) {
        seen.push_back(text + " " + std::to_string(static_cast<int>(from)) + "-" +
                       std::to_string(static_cast<int>(to)));
    }
    void OnSeat(Seat seat) { seen.push_back("seat " + std::to_string(static_cast<int>(seat))); }
};

class LumoEventBusTest : public FrameCoreTest {
protected:
    LumoEventBus& bus = LumoEventBus::Instance();
    Hud hud;

    // Catches bus errors only; an exception of another type leaves the call and fails the test.
    std::string ErrorOf(const std::function<void()>& call) {
        try {
            call();
        } catch (const EventBusError& e) {
            return e.what();
        }
        return "";
    }
};

TEST(EventIDTest, TableHoldsTheFiftyEightIdsInOrder) {
    // Fixed values at the start, in the middle and at the end show an id inserted or removed
    // between them: the ids after it would shift by one.
    EXPECT_EQ(static_cast<int>(EventID::EventIDStart), 0);
    EXPECT_EQ(static_cast<int>(EventID::OnInterstitialAdClosed), 24);
    EXPECT_EQ(static_cast<int>(EventID::OnGamePointUpdate), 44);
    EXPECT_EQ(static_cast<int>(EventID::OnUGCInitialized), 57);
    EXPECT_EQ(EventIDName(EventID::OnInnerAdsInterstitialAdFullScreenContentFailed),
              "OnInnerAdsInterstitialAdFullScreenContentFailed");
    EXPECT_EQ(EventIDName(EventID::OnUGCInitialized), "OnUGCInitialized");
    // 58 is one past the last id; a value without a name is given as its number.
    EXPECT_EQ(EventIDName(static_cast<EventID>(58)), "58");
}

// Each row: a chain already holding one handler type, then a call of another type.
TEST_F(LumoEventBusTest, MismatchedSignaturesAreRefusedWithTheFixedTexts) {
    struct Case {
        const char* what;
        std::function<void()> call;
        std::string message;
    };
    // Gives the two chains their types before a row runs: one int for the first, no value for the
    // second. The rows are only lambdas until the loop calls them.
    bus.AddListener(EventID::OnGamePointUpdate, &hud, &Hud::OnPoints);
    bus.AddListener(EventID::OnAssetsUpdated, &hud, &Hud::OnPing);
    // Adding names the held type first and the new one second. Dispatching with values names the
    // held type, while dispatching without any leaves it out. A text literal is refused by an int
    // chain just as a std::string is.
    std::vector<Case> cases = {
        {"add one value where none is held",
         [&] { bus.AddListener(EventID::OnAssetsUpdated, &hud, &Hud::OnPoints); },
         "尝试添加两种不同类型的委托,委托1为EventCallback，委托2为EventCallback<int>"},
        {"add three values where one is held",
         [&] { bus.AddListener(EventID::OnGamePointUpdate, &hud, &Hud::OnToast); },
         "尝试添加两种不同类型的委托,委托1为EventCallback<int>，委托2为EventCallback<string, "
         "float, float>"},
        {"dispatch a string to an int chain",
         [&] { bus.Dispatch(EventID::OnGamePointUpdate, std::string("12")); },
         "事件OnGamePointUpdate包含着不同类型的委托EventCallback<int>"},
        {"dispatch text literal to an int chain",
         [&] { bus.Dispatch(EventID::OnGamePointUpdate, "12"); },
         "事件OnGamePointUpdate包含着不同类型的委托EventCallback<int>"},
        {"dispatch nothing to an int chain", [&] { bus.Dispatch(EventID::OnGamePointUpdate); },
         "事件OnGamePointUpdate包含着不同类型的委托"},
        {"remove a no-value handler from an int chain",
         [&] { bus.RemoveListener(EventID::OnGamePointUpdate, &hud, &Hud::OnPing); },
         "尝试移除不同类型的事件，事件名OnGamePointUpdate,已存储的委托类型EventCallback<int>,"
         "当前事件委托EventCallback"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ErrorOf(c.call), c.message) << c.what;
    }

    // Nothing was added or removed by the refused calls.
    EXPECT_EQ(bus.ListenerCount(EventID::OnGamePointUpdate), 1);
    EXPECT_EQ(bus.ListenerCount(EventID::OnAssetsUpdated), 1);
    // The int handler still works after the refusals, and it gets the value once.
    bus.Dispatch(EventID::OnGamePointUpdate, 7);
    EXPECT_THAT(hud.seen, ElementsAre("points 7"));
}

TEST_F(LumoEventBusTest, AnEmptiedChainTakesAnotherType) {
    bus.AddListener(EventID::OnCardPackGot, &hud, &Hud::OnPoints);
    // Removing the last handler also frees the chain from its signature. The entry itself stays,
    // so HasEntry doesn't tell whether anyone listens; ListenerCount does.
    bus.RemoveListener(EventID::OnCardPackGot, &hud, &Hud::OnPoints);
    EXPECT_TRUE(bus.HasEntry(EventID::OnCardPackGot)) << "an emptied entry stays";

    bus.AddListener(EventID::OnCardPackGot, &hud, &Hud::OnPing);
    bus.Dispatch(EventID::OnCardPackGot);
    EXPECT_THAT(hud.seen, ElementsAre("ping"));
}

TEST_F(LumoEventBusTest, HandlersAreKnownByOwnerAndMethod) {
    // A derived owner registered with a method of its base class, as a component inheriting its
    // handlers would be.
    struct LevelHud : Hud {};
    LevelHud other;
    bus.AddListener(EventID::OnGamePointUpdate, &hud, &Hud::OnPoints);
    // The same owner and method again: the bus keeps both, so a single removal leaves one of them.
    bus.AddListener(EventID::OnGamePointUpdate, &hud, &Hud::OnPoints);
    bus.AddListener(EventID::OnGamePointUpdate, &hud, &Hud::OnPointsAgain);
    bus.AddListener(EventID::OnGamePointUpdate, &other, &Hud::OnPoints);

    bus.RemoveListener(EventID::OnGamePointUpdate, &hud, &Hud::OnPoints);
    // This owner never registered this method, so nothing matches. The call must not take the
    // other owner's OnPointsAgain, nor this owner's OnPoints.
    bus.RemoveListener(EventID::OnGamePointUpdate, &other, &Hud::OnPointsAgain);
    bus.Dispatch(EventID::OnGamePointUpdate, 3);

    EXPECT_THAT(hud.seen, ElementsAre("points 3", "again 3")) << "added twice, removed once";
    EXPECT_THAT(other.seen, ElementsAre("points 3")) << "another owner's handler is not equal";
}

TEST_F(LumoEventBusTest, IdsWithoutHandlersIgnoreDispatchAndRemoval) {
    bus.Dispatch(EventID::OnPingPassed);
    bus.Dispatch(EventID::OnGamePointUpdate, 1);
    bus.RemoveListener(EventID::OnPingPassed, &hud, &Hud::OnPing);
    // Nothing happens here yet; the deferred event meets the empty id during Step, which must not
    // throw either.
    LumoEventBus::DispatchDeferred(EventID::OnPingPassed);
    EXPECT_NO_THROW(Step());
    // Neither dispatching nor removing creates an entry for an unknown id.
    EXPECT_FALSE(bus.HasEntry(EventID::OnPingPassed));
}

// Deliver over a snapshot: edits by a handler neither crash the walk nor skip a handler that is
// still registered; a handler added meanwhile waits for the next dispatch.
TEST_F(LumoEventBusTest, HandlersMayEditTheChainWhileItIsDelivered) {
    std::vector<std::string> calls;
    // Declared before the handlers, which capture them by reference and use them only once the
    // dispatch runs.
    std::shared_ptr<IEventListener> selfRemoving, removedByFirst;
    selfRemoving = bus.AddListener<EventID::OnAvatarChanged>([&] {
        calls.push_back("self-removing");
        // The handler goes on after removing itself and still uses its captures, so the walk has
        // to keep it alive until it returns.
        selfRemoving->Unregister();
        removedByFirst->Unregister();
        bus.AddListener<EventID::OnAvatarChanged>([&] { calls.push_back("added"); });
    });
    removedByFirst = bus.AddListener<EventID::OnAvatarChanged>([&] { calls.push_back("removed"); });
    bus.AddListener<EventID::OnAvatarChanged>([&] { calls.push_back("last"); });

    bus.Dispatch(EventID::OnAvatarChanged);
    // The second handler was in the chain when the walk began but is skipped, because it was
    // unregistered before its turn.
    EXPECT_THAT(calls, ElementsAre("self-removing", "last"));

    calls.clear();
    bus.Dispatch(EventID::OnAvatarChanged);
    // The handler added during the first dispatch stands at the end of the chain.
    EXPECT_THAT(calls, ElementsAre("last", "added"));
}

TEST_F(LumoEventBusTest, AHandlerErrorEndsTheDispatchAtTheSender) {
    std::vector<std::string> calls;
    bus.AddListener<EventID::OnAvatarChanged>([&] { calls.push_back("first"); });
    bus.AddListener<EventID::OnAvatarChanged>([&] { throw std::runtime_error("broken"); });
    bus.AddListener<EventID::OnAvatarChanged>([&] { calls.push_back("third"); });

    // The exception reaches the sender unchanged, and the handlers behind the failing one are not
    // called for this event.
    EXPECT_THROW(bus.Dispatch(EventID::OnAvatarChanged), std::runtime_error);
    EXPECT_THAT(calls, ElementsAre("first"));
}

TEST_F(LumoEventBusTest, DeferredDispatchCopiesItsValuesAndRunsInTheNextFramesDrain) {
    std::vector<std::string> order;
    bus.AddListener<EventID::OnShowToast>([&](const std::string& text, float from, float to) {
        order.push_back(text + " " + std::to_string(static_cast<int>(from)) + "-" +
                        std::to_string(static_cast<int>(to)) + " in frame " +
                        std::to_string(Frame()));
        // Checked inside the handler, as the phase is only known while the delivery runs.
        EXPECT_EQ(Phase(), engine::FramePhase::MainThreadQueue);
    });
    engine::Node* node = host.Root().AddChild("sender");
    auto* sender = node->AddComponent<Probe>();
    sender->onUpdate = [&] {
        // The update runs in every frame; this sends just once.
        if (Frame() != 2) return;
        std::string text = "Saved";
        float height = 100;
        // The typed form knows the handler's signature, so the int 300 is converted to float. The
        // locals are changed right after, which a bus holding references would deliver as
        // "changed" and -1.
        LumoEventBus::DispatchDeferred<EventID::OnShowToast>(text, height, 300);
        text = "changed";
        height = -1;
        order.push_back("sent in frame 2");
    };

    Step(2);
    // Two frames have run and the toast is still pending; the next step delivers it with the
    // values from the time of sending.
    EXPECT_THAT(order, ElementsAre("sent in frame 2"));
    Step();
    EXPECT_THAT(order, ElementsAre("sent in frame 2", "Saved 100-300 in frame 3"));
}

TEST_F(LumoEventBusTest, DeferredDispatchMeetsTheHandlersOfItsDeliveryFrame) {
    bus.AddListener(EventID::OnGamePointUpdate, &hud, &Hud::OnPoints);
    LumoEventBus::DispatchDeferred(EventID::OnGamePointUpdate, 1);
    // Removed between sending and delivery. The handlers are looked up at delivery, so this one
    // gets nothing, and the one added after the second send gets its value.
    bus.RemoveListener(EventID::OnGamePointUpdate, &hud, &Hud::OnPoints);
    Step();
    EXPECT_THAT(hud.seen, IsEmpty()) << "removed before delivery";

    LumoEventBus::DispatchDeferred(EventID::OnGamePointUpdate, 2);
    bus.AddListener(EventID::OnGamePointUpdate, &hud, &Hud::OnPoints);
    Step();
    EXPECT_THAT(hud.seen, ElementsAre("points 2")) << "added before delivery";
}

TEST_F(LumoEventBusTest, DeferredErrorsAreRaisedInTheDeliveryNotAtTheSender) {
    // Created before the step, so that it hears the exception logged during delivery.
    LogCapture errors(engine::LogType::Exception);
    bus.AddListener(EventID::OnGamePointUpdate, &hud, &Hud::OnPoints);
    // 1.5 is a double and isn't converted to the chain's int. The sender gets no error, since the
    // types are compared only at delivery.
    EXPECT_NO_THROW(LumoEventBus::DispatchDeferred(EventID::OnGamePointUpdate, 1.5));
    Step();
    EXPECT_TRUE(errors.Contains("事件OnGamePointUpdate包含着不同类型的委托EventCallback<int>"));
    EXPECT_THAT(hud.seen, IsEmpty());
}

TEST_F(LumoEventBusTest, TypedAndRunTimeFormsMeetTheSameCheck) {
    // Both forms of registration land in the same chain, so each dispatch below shows up twice.
    bus.AddListener<EventID::OnShowToast>(&hud, &Hud::OnToast);
    bus.AddListener(EventID::OnShowToast, &hud, &Hud::OnToast);
    bus.Dispatch<EventID::OnShowToast>("Hi", 1, 2);
    // The run-time form deduces the types from its arguments, so they are written out exactly: a
    // std::string and two floats. The typed call above could pass a literal and ints.
    bus.Dispatch(EventID::OnShowToast, std::string("Yo"), 3.0f, 4.0f);
    EXPECT_THAT(hud.seen, ElementsAre("Hi 1-2", "Hi 1-2", "Yo 3-4", "Yo 3-4"));

    // Payload types of higher layers are carried as they are, checked at run time.
    bus.AddListener(EventID::OnGameOver, &hud, &Hud::OnSeat);
    bus.Dispatch(EventID::OnGameOver, Seat::B);
    EXPECT_EQ(hud.seen.back(), "seat 1");
    // Seat::B has the value 1, yet a plain int 1 is refused: the type is compared, not the value.
    EXPECT_EQ(ErrorOf([&] { bus.Dispatch(EventID::OnGameOver, 1); }),
              "事件OnGameOver包含着不同类型的委托EventCallback<test::Seat>");
}

TEST_F(LumoEventBusTest, AHandleUnregistersItsOwnRegistrationOnce) {
    auto first = bus.AddListener(EventID::OnGamePointUpdate, &hud, &Hud::OnPoints);
    bus.AddListener(EventID::OnGamePointUpdate, &hud, &Hud::OnPoints);
    first->Unregister();
    // The second call must do nothing. If it removed by owner and method, it would take the equal
    // registration too and the dispatch would reach no one.
    first->Unregister();
    bus.Dispatch(EventID::OnGamePointUpdate, 5);
    EXPECT_THAT(hud.seen, ElementsAre("points 5"));
}

TEST_F(LumoEventBusTest, AListenerTiedToANodeGoesWhenTheNodeIsDestroyed) {
    engine::Node* node = host.Root().AddChild("dialog");
    auto handle = bus.AddListener(EventID::OnGamePointUpdate, &hud, &Hud::OnPoints);
    // Ties the registration to the node's life; the handle then reports the node it is bound to.
    EventListenerExtensions::UnregisterWhenDestroyed(handle, node);
    EXPECT_TRUE(handle->IsBound());
    EXPECT_EQ(handle->BoundObject().Get(), node);

    // Destroy takes effect at the end of the frame, so a dispatch in the same frame still reaches
    // the handler.
    node->Destroy();
    bus.Dispatch(EventID::OnGamePointUpdate, 1);
    EXPECT_THAT(hud.seen, ElementsAre("points 1")) << "still there until the end of the frame";

    Step();
    bus.Dispatch(EventID::OnGamePointUpdate, 2);
    EXPECT_THAT(hud.seen, ElementsAre("points 1"));
    EXPECT_EQ(bus.ListenerCount(EventID::OnGamePointUpdate), 0);
}

TEST_F(LumoEventBusTest, TyingToAnAbsentOrInactiveNode) {
    auto toNull = bus.AddListener(EventID::OnGamePointUpdate, &hud, &Hud::OnPoints);
    // With no node to wait for, the registration would have no end, so the tie removes it
    // immediately.
    EventListenerExtensions::UnregisterWhenDestroyed(toNull, nullptr);
    EXPECT_EQ(bus.ListenerCount(EventID::OnGamePointUpdate), 0) << "unregistered at once";

    // A node that never became active gets no OnDestroy; its listeners go all the same.
    engine::Node* hidden = host.Root().AddChild("hidden");
    // Switched off before a frame has run, so the removal can't depend on a callback that only
    // active nodes get.
    hidden->SetActive(false);
    auto toHidden = bus.AddListener(EventID::OnGamePointUpdate, &hud, &Hud::OnPoints);
    EventListenerExtensions::UnregisterWhenDestroyed(toHidden, hidden);
    hidden->Destroy();
    Step();
    EXPECT_EQ(bus.ListenerCount(EventID::OnGamePointUpdate), 0);
}

}  // namespace
}  // namespace quillo::test
