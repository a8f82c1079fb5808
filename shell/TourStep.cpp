/*
 * Walks the level's records from the first to the asked step and keeps the name of the kind that
 * was last met for the first time.
 */
#include "shell/TourStep.h"

#include "game/Level.h"
#include "game/LevelRecord.h"
#include "objects/EnemyTypes.h"

namespace {

struct KindName {
    EnemyType type;
    const char* name;
};

// The kinds the tour brings in, by the names its texts give them.
constexpr KindName kindNames[] = {
    {EnemyKamikaze, "Kami-Kaze"},
    {EnemyJaeger, "Jaeger NG"},
    {EnemySchrauber, "Schrauber"},
    {EnemyRudized, "Rudized I"},
};

}  // namespace

std::string TourStepName(const Level& level, int scriptIndex) {
    if (level.records == nullptr || scriptIndex < 0 || scriptIndex >= level.recordCount) return "";
    if (scriptIndex == level.recordCount - 1) return "Finale";
    std::string newest = "Einf\xFChrung";
    bool met[LevelTypeCount] = {};
    for (int step = 0; step <= scriptIndex; ++step)
        for (const KindName& kind : kindNames)
            if (level.records[step].typeCount[kind.type] > 0 && !met[kind.type]) {
                // Only a first appearance renames the step: Kami-Kaze in step 0, Jaeger NG in step
                // 2 and Kami-Kaze again in step 3 leave step 3 as "Jaeger NG".
                met[kind.type] = true;
                newest = kind.name;
            }
    return newest;
}
