#pragma once
#include "foundation/cdb_node.h"
#include "foundation/ref_ptr.h"

// The page node, the node of the page before it and the settings every page starts
// with. Copies share the trees.
struct PageRecord {
    ref_ptr<IGCDBNode> page;
    ref_ptr<IGCDBNode> previous;
    // The settings never change once made, so every page copies them from one image.
    GLibCDBNode::CopyImage settingTemplate;

    // New trees: the page with its default picture and music keys, an empty previous
    // page and the template's music fade times.
    void ResetDefaults();
};
