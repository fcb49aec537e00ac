/*
 * Failures wait as bits in one atomic mask until taken; the adapter profile is copied under a
 * mutex.
 */
#include "platform/d3d9/TestHooks.h"

#include <atomic>
#include <mutex>

namespace larkmead::d3d9 {
namespace {

/// One bit for each `Call`.
std::atomic<unsigned> gPendingFailures;

std::mutex gProfileMutex;
AdapterProfile gProfile;

unsigned BitOf(Call call) {
    return 1u << unsigned(call);
}

} // namespace

void FailNextCall(Call call) {
    // Asking twice before the failure is taken still gives one.
    gPendingFailures |= BitOf(call);
}

bool TakeFailure(Call call) {
    // One atomic step clears the bit and returns the old mask, so only one of several racing
    // threads sees it.
    return (gPendingFailures.fetch_and(~BitOf(call)) & BitOf(call)) != 0;
}

void SetAdapterProfile(const AdapterProfile& profile) {
    const std::lock_guard lock(gProfileMutex);
    gProfile = profile;
}

AdapterProfile GetAdapterProfile() {
    const std::lock_guard lock(gProfileMutex);
    return gProfile;
}

void ResetTestHooks() {
    gPendingFailures = 0;
    SetAdapterProfile({});
}

} // namespace larkmead::d3d9
