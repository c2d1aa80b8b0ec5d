/*
 * Keeps a counted, ordered list of instances: adding one that is already listed discards it first,
 * and DiscardAll works from the newest entry to the oldest.
 */
#pragma once
#include <vector>

#include "foundation/ig_instance_mng.h"
#include "foundation/ref_ptr.h"

class GLibInstanceMng : public GLibUnknown<IGInstanceMng> {
public:
    ~GLibInstanceMng() override;
    [[nodiscard]] GResult AddInstance(IGInstance* instance) override;
    [[nodiscard]] GResult RemoveInstance(IGInstance* instance) override;
    [[nodiscard]] GResult DiscardAll() override;

    // The containers listed now, oldest first.
    std::vector<IGInstance*> GetList() const;

private:
    std::vector<ref_ptr<IGInstance>> list_;
};
