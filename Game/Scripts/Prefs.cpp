/*
 * Maps named settings onto a string-keyed store through a few private helpers, so the public
 * accessors differ only in key, default and item family. Integer settings pass through GetInt and
 * SetInt, with flags stored as 0 or 1. Ownership goes through GetAvailability and SetAvailability,
 * which turn an item id into a key. Time texts go through GetTimestamp and SetTimestamp, which
 * keep a text and its UTC copy in step. A reader that needs both must fetch the text first,
 * because that call may write the copy.
 */
#include "Game/Scripts/Prefs.h"

#include "Engine/Storage/KeyValueStore.h"
#include "Game/Scripts/Timestamp.h"

namespace Game {

using Engine::KeyValueStore;

namespace {
// Takes the array by reference so that its length is deduced; passed as a plain pointer, a family
// table would lose it.
template <size_t N>
constexpr int Size(const char* const (&)[N]) {
    return static_cast<int>(N);
}
}  // namespace

// The fallback is returned without being stored, so changing a default also changes what saves
// without that key read.
int Prefs::GetInt(const char* key, int fallback) {
    return KeyValueStore::Current().GetInt(key).value_or(fallback);
}

void Prefs::SetInt(const char* key, int value) {
    KeyValueStore::Current().SetInt(key, value);
}

const std::string& Prefs::GetText(const char* key) {
    // FindText gives a null pointer when there is no text; the static string gives the returned
    // reference something that outlives the call.
    static const std::string kEmpty;
    const std::string* text = KeyValueStore::Current().FindText(key);
    return text ? *text : kEmpty;
}

void Prefs::SetTimestamp(const char* key, const char* copyKey, const std::string& value) {
    KeyValueStore& store = KeyValueStore::Current();
    store.Transaction([&] {
        store.SetText(key, value);
        // A text that cannot be converted deletes the old copy, which would otherwise still
        // describe the previous time.
        if (auto copy = Timestamp::UtcCopyOf(value))
            store.SetText(copyKey, *copy);
        else
            store.Delete(copyKey);
    });
}

// A missing key is seeded with the time hoursBack hours ago and then read back, so the result
// refers to the stored text. With 2, the first food read gives about 7200 elapsed seconds, two
// thirds of the 10800 that ProgressFood counts as full.
const std::string& Prefs::GetTimestamp(const char* key, const char* copyKey, int hoursBack) {
    KeyValueStore& store = KeyValueStore::Current();
    // NOTE: a key holding an integer counts as present, so it is not overwritten;
    // it reads as the empty text (which the readers treat as unparseable).
    if (!store.Has(key)) SetTimestamp(key, copyKey, Timestamp::HoursAgo(hoursBack));
    return GetText(key);
}

void Prefs::Together(const std::function<void()>& body) {
    KeyValueStore::Current().Transaction(body);
}

// Ids count from 1, so cloth 20 reads keys[19], while ids 0 and 21 are reported as not owned. Item
// 1 is owned by default and the others are not; a stored value other than 1 also counts as not
// owned.
bool Prefs::GetAvailability(const char* const* keys, int size, int id) {
    if (id < 1 || id > size) return false;
    return GetInt(keys[id - 1], id == 1 ? 1 : 0) == 1;
}

// An id outside the family writes nothing and reports nothing, so a caller that charges for an
// item has to check the range itself.
void Prefs::SetAvailability(const char* const* keys, int size, int id, bool value) {
    if (id < 1 || id > size) return;
    SetInt(keys[id - 1], value ? 1 : 0);
}

bool Prefs::GetMusic() {
    return GetInt(MUSIC, 1) == 1;
}
void Prefs::SetMusic(bool value) {
    SetInt(MUSIC, value ? 1 : 0);
}
int Prefs::GetCoin() {
    return GetInt(COIN, 0);
}
void Prefs::SetCoin(int value) {
    SetInt(COIN, value);
}
int Prefs::GetDiamond() {
    return GetInt(DIAMOND, 0);
}
void Prefs::SetDiamond(int value) {
    SetInt(DIAMOND, value);
}

// Seeded with the current time, so on a new save the age counts from the first read.
const std::string& Prefs::GetFirstLaunchTime() {
    return GetTimestamp(FirstLaunchTime, FirstLaunchTimeUtc, 0);
}
void Prefs::SetFirstLaunchTime(const std::string& time) {
    SetTimestamp(FirstLaunchTime, FirstLaunchTimeUtc, time);
}
// Reads without seeding: on a new save it is empty until the text has been read or set.
const std::string& Prefs::GetFirstLaunchTimeUtc() {
    return GetText(FirstLaunchTimeUtc);
}
const std::string& Prefs::GetLastGameTime() {
    return GetTimestamp(LastGameTime, LastGameTimeUtc, 2);
}
void Prefs::SetLastGameTime(const std::string& time) {
    SetTimestamp(LastGameTime, LastGameTimeUtc, time);
}
const std::string& Prefs::GetLastGameTimeUtc() {
    return GetText(LastGameTimeUtc);
}
const std::string& Prefs::GetLastFoodTime() {
    return GetTimestamp(LastFoodTime, LastFoodTimeUtc, 2);
}
void Prefs::SetLastFoodTime(const std::string& time) {
    SetTimestamp(LastFoodTime, LastFoodTimeUtc, time);
}
const std::string& Prefs::GetLastFoodTimeUtc() {
    return GetText(LastFoodTimeUtc);
}
const std::string& Prefs::GetLastWashTime() {
    return GetTimestamp(LastWashTime, LastWashTimeUtc, 2);
}
void Prefs::SetLastWashTime(const std::string& time) {
    SetTimestamp(LastWashTime, LastWashTimeUtc, time);
}
const std::string& Prefs::GetLastWashTimeUtc() {
    return GetText(LastWashTimeUtc);
}
const std::string& Prefs::GetLastSleepTime() {
    return GetTimestamp(LastSleepTime, LastSleepTimeUtc, 2);
}
void Prefs::SetLastSleepTime(const std::string& time) {
    SetTimestamp(LastSleepTime, LastSleepTimeUtc, time);
}
const std::string& Prefs::GetLastSleepTimeUtc() {
    return GetText(LastSleepTimeUtc);
}

// The default, item 1, is also the item that GetAvailability treats as owned from the start.
int Prefs::GetClothId() {
    return GetInt(CLOTH_ID, 1);
}
void Prefs::SetClothId(int id) {
    SetInt(CLOTH_ID, id);
}
int Prefs::GetGlassesId() {
    return GetInt(GLASSES_ID, 1);
}
void Prefs::SetGlassesId(int id) {
    SetInt(GLASSES_ID, id);
}
int Prefs::GetHatId() {
    return GetInt(HAT_ID, 1);
}
void Prefs::SetHatId(int id) {
    SetInt(HAT_ID, id);
}
int Prefs::GetBagId() {
    return GetInt(BAG_ID, 1);
}
void Prefs::SetBagId(int id) {
    SetInt(BAG_ID, id);
}
int Prefs::GetRoom1WallId() {
    return GetInt(ROOM_1_WALL_ID, 1);
}
void Prefs::SetRoom1WallId(int id) {
    SetInt(ROOM_1_WALL_ID, id);
}

// Both table arguments must name the same array, or the range check would use another family's
// length.
bool Prefs::GetClothAvailability(int id) {
    return GetAvailability(CLOTH_AVAILABILITY, Size(CLOTH_AVAILABILITY), id);
}
void Prefs::SetClothAvailability(int id, bool value) {
    SetAvailability(CLOTH_AVAILABILITY, Size(CLOTH_AVAILABILITY), id, value);
}
bool Prefs::GetGlassesAvailability(int id) {
    return GetAvailability(GLASSES_AVAILABILITY, Size(GLASSES_AVAILABILITY), id);
}
void Prefs::SetGlassesAvailability(int id, bool value) {
    SetAvailability(GLASSES_AVAILABILITY, Size(GLASSES_AVAILABILITY), id, value);
}
bool Prefs::GetHatAvailability(int id) {
    return GetAvailability(HAT_AVAILABILITY, Size(HAT_AVAILABILITY), id);
}
void Prefs::SetHatAvailability(int id, bool value) {
    SetAvailability(HAT_AVAILABILITY, Size(HAT_AVAILABILITY), id, value);
}
bool Prefs::GetBagAvailability(int id) {
    return GetAvailability(BAG_AVAILABILITY, Size(BAG_AVAILABILITY), id);
}
void Prefs::SetBagAvailability(int id, bool value) {
    SetAvailability(BAG_AVAILABILITY, Size(BAG_AVAILABILITY), id, value);
}
bool Prefs::GetRoom1WallAvailability(int id) {
    return GetAvailability(ROOM_1_WALL_AVAILABILITY, Size(ROOM_1_WALL_AVAILABILITY), id);
}
void Prefs::SetRoom1WallAvailability(int id, bool value) {
    SetAvailability(ROOM_1_WALL_AVAILABILITY, Size(ROOM_1_WALL_AVAILABILITY), id, value);
}

// With the default 0, PresentController shows nothing while the day number is still 0.
int Prefs::GetLastDayDailyReward() {
    return GetInt(LastDayDailyReward, 0);
}
void Prefs::SetLastDayDailyReward(int day) {
    SetInt(LastDayDailyReward, day);
}

}  // namespace Game
