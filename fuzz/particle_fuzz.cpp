// A particle file: read, emitted for a few seconds (also after a reset and moved) and drawn.
#include <cstdlib>

#include "eng/io/plist.h"
#include "eng/render/renderer.h"
#include "eng/scene/particle_system.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Emission is random; the same seed for every input keeps a finding reproducible.
    srand48(1);
    const eng::ValueMap dict = eng::plist::parseDictionary(fuzz::text(data, size));
    eng::Node* parent = eng::Node::create();
    eng::ParticleSystem* system = eng::ParticleSystem::create(dict);
    if (system) {
        parent->addChild(system);
        eng::NullRenderer renderer;
        for (int frame = 0; frame < 120; ++frame) {
            if (frame == 60) system->resetSystem();
            parent->setPosition(eng::Vec2(static_cast<float>(frame), 0));
            system->update(1.0f / 30);
            if (frame % 10 == 0) parent->visit(renderer, eng::AffineTransform::IDENTITY, 0);
            for (int i = 0; i < system->getParticleCount(); ++i) (void)system->getParticleDrawPosition(i);
        }
        system->stopSystem();
        system->update(1.0f);
    }
    fuzz::endRun();
    return 0;
}
