#pragma once

class IGScPlayer;

// The gallery, opened from the title or from the game: the player is reset without a
// label, and the gallery runs from its first tab until it is left.
void VisitGallery(IGScPlayer& player);
