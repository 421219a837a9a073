#pragma once
// Prefs: the one place that reads and writes state kept across launches,
// straight through to the key-value store (which holds the only cache). Each
// getter owns its default; the five timestamp getters write theirs the first
// time they find the key missing.
//
// Each timestamp key keeps its regional text; beside it "<key>_utc" keeps the
// same time in ISO 8601 UTC, written in the same transaction (see Timestamp.h
// for how readers choose). The *Utc getters return that copy, or "" when the
// key has none (a save from before the copies, or a text that did not parse).

#include <functional>
#include <string>

namespace Game {

class Prefs {
public:
    static bool GetMusic();
    static void SetMusic(bool value);
    static int GetCoin();
    static void SetCoin(int value);
    static int GetDiamond();
    static void SetDiamond(int value);

    static const std::string& GetFirstLaunchTime();
    static void SetFirstLaunchTime(const std::string& time);
    static const std::string& GetFirstLaunchTimeUtc();
    static const std::string& GetLastGameTime();
    static void SetLastGameTime(const std::string& time);
    static const std::string& GetLastGameTimeUtc();
    static const std::string& GetLastFoodTime();
    static void SetLastFoodTime(const std::string& time);
    static const std::string& GetLastFoodTimeUtc();
    static const std::string& GetLastWashTime();
    static void SetLastWashTime(const std::string& time);
    static const std::string& GetLastWashTimeUtc();
    static const std::string& GetLastSleepTime();
    static void SetLastSleepTime(const std::string& time);
    static const std::string& GetLastSleepTimeUtc();

    static int GetClothId();
    static void SetClothId(int id);
    static int GetGlassesId();
    static void SetGlassesId(int id);
    static int GetHatId();
    static void SetHatId(int id);
    static int GetBagId();
    static void SetBagId(int id);
    static int GetRoom1WallId();
    static void SetRoom1WallId(int id);

    static bool GetClothAvailability(int id);
    static void SetClothAvailability(int id, bool value);
    static bool GetGlassesAvailability(int id);
    static void SetGlassesAvailability(int id, bool value);
    static bool GetHatAvailability(int id);
    static void SetHatAvailability(int id, bool value);
    static bool GetBagAvailability(int id);
    static void SetBagAvailability(int id, bool value);
    static bool GetRoom1WallAvailability(int id);
    static void SetRoom1WallAvailability(int id, bool value);

    static int GetLastDayDailyReward();
    static void SetLastDayDailyReward(int day);

    // Runs `body`; the settings it writes are saved together, all or none
    // (a balance change with what it pays for). Reads inside see the writes.
    static void Together(const std::function<void()>& body);

private:
    static constexpr const char* MUSIC = "music";
    static constexpr const char* COIN = "coin";
    static constexpr const char* DIAMOND = "diamond";
    static constexpr const char* FirstLaunchTime = "first_launch_time";
    static constexpr const char* LastGameTime = "last_game_time";
    static constexpr const char* LastFoodTime = "last_food_time";
    static constexpr const char* LastWashTime = "last_wash_time";
    static constexpr const char* LastSleepTime = "last_sleep_time";
    static constexpr const char* FirstLaunchTimeUtc = "first_launch_time_utc";
    static constexpr const char* LastGameTimeUtc = "last_game_time_utc";
    static constexpr const char* LastFoodTimeUtc = "last_food_time_utc";
    static constexpr const char* LastWashTimeUtc = "last_wash_time_utc";
    static constexpr const char* LastSleepTimeUtc = "last_sleep_time_utc";
    static constexpr const char* CLOTH_ID = "cloth_id";
    static constexpr const char* GLASSES_ID = "glasses_id";
    static constexpr const char* HAT_ID = "hat_id";
    static constexpr const char* BAG_ID = "bag_id";
    static constexpr const char* ROOM_1_WALL_ID = "room_1_wall_id";
    static constexpr const char* LastDayDailyReward = "last_day_daily_reward";

    static constexpr const char* CLOTH_AVAILABILITY[20] = {
        "cloth_1_availability",  "cloth_2_availability",  "cloth_3_availability",  "cloth_4_availability",
        "cloth_5_availability",  "cloth_6_availability",  "cloth_7_availability",  "cloth_8_availability",
        "cloth_9_availability",  "cloth_10_availability", "cloth_11_availability", "cloth_12_availability",
        "cloth_13_availability", "cloth_14_availability", "cloth_15_availability", "cloth_16_availability",
        "cloth_17_availability", "cloth_18_availability", "cloth_19_availability", "cloth_20_availability"};
    static constexpr const char* GLASSES_AVAILABILITY[8] = {
        "glasses_1_availability", "glasses_2_availability", "glasses_3_availability",
        "glasses_4_availability", "glasses_5_availability", "glasses_6_availability",
        "glasses_7_availability", "glasses_8_availability"};
    static constexpr const char* HAT_AVAILABILITY[5] = {"hat_1_availability", "hat_2_availability",
                                                        "hat_3_availability", "hat_4_availability",
                                                        "hat_5_availability"};
    static constexpr const char* BAG_AVAILABILITY[6] = {"bag_1_availability", "bag_2_availability",
                                                        "bag_3_availability", "bag_4_availability",
                                                        "bag_5_availability", "bag_6_availability"};
    static constexpr const char* ROOM_1_WALL_AVAILABILITY[20] = {
        "room_1_wall_1_availability",  "room_1_wall_2_availability",  "room_1_wall_3_availability",
        "room_1_wall_4_availability",  "room_1_wall_5_availability",  "room_1_wall_6_availability",
        "room_1_wall_7_availability",  "room_1_wall_8_availability",  "room_1_wall_9_availability",
        "room_1_wall_10_availability", "room_1_wall_11_availability", "room_1_wall_12_availability",
        "room_1_wall_13_availability", "room_1_wall_14_availability", "room_1_wall_15_availability",
        "room_1_wall_16_availability", "room_1_wall_17_availability", "room_1_wall_18_availability",
        "room_1_wall_19_availability", "room_1_wall_20_availability"};

    static int GetInt(const char* key, int fallback);
    static void SetInt(const char* key, int value);
    static const std::string& GetTimestamp(const char* key, const char* copyKey, int hoursBack);
    // Writes the regional text and its UTC copy in one transaction.
    static void SetTimestamp(const char* key, const char* copyKey, const std::string& value);
    // A reference into the store's cache: valid until the next write (no copy, so no allocation).
    static const std::string& GetText(const char* key);
    // `keys` holds the family's `size` keys, item 1 first.
    static bool GetAvailability(const char* const* keys, int size, int id);
    static void SetAvailability(const char* const* keys, int size, int id, bool value);
};

}  // namespace Game
