#pragma once
#include <vector>

#include "foundation/ig_instance_mng.h"
#include "foundation/ref_ptr.h"

class GLibInstanceMng : public GLibUnknown<IGInstanceMng> {
public:
    ~GLibInstanceMng() override;
    GResult AddInstance(IGInstance* instance) override;
    GResult RemoveInstance(IGInstance* instance) override;
    GResult DiscardAll() override;

    // The containers listed now, oldest first.
    std::vector<IGInstance*> GetList() const;

private:
    std::vector<ref_ptr<IGInstance>> list_;
};
