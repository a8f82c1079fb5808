// The names of the enemies' numbers: their types, move modes and animations.
// What each kind is and does is its row in objects/EnemyKinds.h.
#pragma once
#include <cstdint>

// The enemy types; the values are the script's and the score's (30 points a
// type number). A number without a row in EnemyKinds is never placed.
enum EnemyType : int32_t {
    EnemyNone = 0,
    EnemyKamikaze = 2,
    EnemyJaeger = 3,
    EnemySchrauber = 4,
    EnemyLaserWeaver = 5,  // no picture: weaves and fires lasers
    EnemyCarrier = 6,      // no picture: weaves and releases drones
    EnemyDrone = 7,        // no picture: set moving by what it touches
    EnemyGunship = 8,      // no picture: flies straight and fires lasers
    EnemyRudized = 9,      // the Rudized I
    EnemyRocket = 10,      // the Rudized I's homing rocket
    EnemySmallScrap = 13,
    EnemyLargeScrap = 14,
};

// How an enemy moves (Enemy::Move); any other value stands still.
enum MoveMode : int32_t {
    MoveModeNone = 0,
    MoveModeStraight = 1,
    MoveModeBouncing = 2,
    MoveModeWander = 3,
    MoveModeHoverAndDive = 4,
    MoveModeSwoop = 5,
    MoveModeSineWave = 6,
    MoveModeForwardOnly = 7,
    MoveModeStill = 8,  // as 9 and every other value
    MoveModeHoming = 10,
    MoveModeWanderSmooth = 11,
};

// How an enemy's picture steps (Enemy::Animate); any other value holds it.
enum AnimMode : int32_t {
    AnimModeNone = 0,
    AnimModeLoop = 1,
    AnimModeJaegerTurn = 2,
    AnimModeRocketFlicker = 3,
    AnimModeRotor = 4,     // steps like the loop
    AnimModeKamikaze = 5,  // every other picture while diving
};
