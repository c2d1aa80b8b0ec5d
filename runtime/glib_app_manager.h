#pragma once
#include "foundation/ref_ptr.h"
#include "runtime/ig_app.h"

// The service that holds the running application (registered under kInstanceAppManager).
class GLibAppManager : public GLibUnknown<IGAppManager> {
public:
    void SetApp(IGApp* app) override { app_ = ref_ptr<IGApp>(app); }
    IGApp* GetApp() override { return app_.Get(); }

private:
    ref_ptr<IGApp> app_;
};

// The registered manager, or null; it is looked up once and kept for the rest of the run.
IGAppManager* GetAppManager();
// Forgets the kept manager (a new interface manager comes up, as between tests).
void ForgetAppManager();
// The running application, or null.
IGApp* GetCurrentApp();
