#pragma once
#include "director/effects/glib_sc_effect.h"
#include "foundation/cdb_node.h"
#include "foundation/ref_ptr.h"

// A new, unbound effect for the effect node's command: sound effects and loops, auto-mute,
// shake and distortion; empty for any other command.
ref_ptr<GLibScEffect> CreateScEffect(IGCDBNode* node);
