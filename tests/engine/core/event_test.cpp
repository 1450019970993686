// The multicast event slot.
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/event.hpp"
#include "engine/core/object.hpp"

namespace {

std::vector<std::string> calls;

class Listener : public engine::Object {
public:
    explicit Listener(std::string name) : name_(std::move(name)) {}
    void OnValue(int v) { calls.push_back(name_ + ":" + std::to_string(v)); }
    void OnOther(int v) { calls.push_back(name_ + " other:" + std::to_string(v)); }

    // Subscribes `late` to the slot from inside a raise.
    engine::Event<int>* slot = nullptr;
    Listener* late = nullptr;
    void SubscribeLate(int v) {
        calls.push_back(name_ + " subscribes");
        slot->subscribe<&Listener::OnValue>(*late);
        static_cast<void>(v);
    }
    void UnsubscribeLate(int) { slot->unsubscribe<&Listener::OnValue>(*late); }

private:
    std::string name_;
};

class EventSlot : public ::testing::Test {
protected:
    void SetUp() override { calls.clear(); }
    engine::Event<int> slot;
    Listener a{"a"}, b{"b"};
};

TEST_F(EventSlot, RaiseCallsListenersInSubscriptionOrderWithTheArguments) {
    slot.subscribe<&Listener::OnValue>(a);
    slot.subscribe<&Listener::OnValue>(b);
    slot.raise(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:7", "b:7"}));
}

TEST_F(EventSlot, ASecondSubscriptionIsASecondEntry) {
    slot.subscribe<&Listener::OnValue>(a);
    slot.subscribe<&Listener::OnValue>(a);
    slot.raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:1", "a:1"}));
    slot.unsubscribe<&Listener::OnValue>(a);
    calls.clear();
    slot.raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:2"}));
}

TEST_F(EventSlot, UnsubscribeRemovesTheLastEqualEntryOnly) {
    slot.subscribe<&Listener::OnValue>(a);
    slot.subscribe<&Listener::OnValue>(b);
    slot.subscribe<&Listener::OnValue>(a);
    slot.unsubscribe<&Listener::OnValue>(a);
    slot.raise(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:3", "b:3"}));
}

TEST_F(EventSlot, SameTargetOtherOperationIsAnotherListener) {
    slot.subscribe<&Listener::OnValue>(a);
    slot.subscribe<&Listener::OnOther>(a);
    slot.unsubscribe<&Listener::OnValue>(a);
    slot.raise(4);
    EXPECT_EQ(calls, (std::vector<std::string>{"a other:4"}));
}

TEST_F(EventSlot, UnsubscribingWhatIsAbsentChangesNothing) {
    slot.unsubscribe<&Listener::OnValue>(a); // empty slot
    slot.subscribe<&Listener::OnValue>(a);
    slot.unsubscribe<&Listener::OnValue>(b);
    slot.unsubscribe<&Listener::OnOther>(a);
    EXPECT_EQ(slot.size(), 1u);
    slot.raise(5);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:5"}));
}

TEST_F(EventSlot, RemovingTheLastEntryEmptiesTheSlot) {
    slot.subscribe<&Listener::OnValue>(a);
    slot.unsubscribe<&Listener::OnValue>(a);
    EXPECT_TRUE(slot.empty());
    slot.raise(6); // a raise of an empty slot does nothing
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventSlot, ChangesDuringARaiseTakeEffectFromTheNextRaise) {
    a.slot = &slot;
    a.late = &b;
    slot.subscribe<&Listener::SubscribeLate>(a);
    slot.raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a subscribes"}));
    calls.clear();
    slot.unsubscribe<&Listener::SubscribeLate>(a);
    slot.raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"b:2"}));
}

TEST_F(EventSlot, AListenerRemovedDuringARaiseIsStillCalledInThatRaise) {
    a.slot = &slot;
    a.late = &b;
    slot.subscribe<&Listener::UnsubscribeLate>(a);
    slot.subscribe<&Listener::OnValue>(b);
    slot.raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"b:1"}));
    calls.clear();
    slot.raise(2);
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventSlot, ADestroyedTargetIsSkippedNotCalled) {
    {
        Listener gone("gone");
        slot.subscribe<&Listener::OnValue>(gone);
    }
    slot.subscribe<&Listener::OnValue>(a);
    slot.raise(9);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:9"}));
}

} // namespace
