// The blasts placed at an enemy's centre, when it is destroyed or rams the ship.
#pragma once

class Enemy;

// An explosion of the kind placed `distance` up and left of the centre.
void ExplosionAtCentre(const Enemy& enemy, int kind, int distance);
// Explosion sparks at the centre: Rand() % extraRange particles more than the
// preset's own, living 20 ... 29 updates.
void SparksAtCentre(const Enemy& enemy, int extraRange);
