#pragma once

class IGScPlayer;

// The opening: the maker's logo, the second logo and the warning, each cross-faded in,
// with a spoken call, then a plain closing picture captured as the next screen change's
// start. On the very first start every hold lasts as long as its voice; later, a key cuts
// the logos short (each stays at most about a second) and the warning too. Counts the
// start in the title start count when it reaches its end.
void PlayOpeningLogos(IGScPlayer* player);
