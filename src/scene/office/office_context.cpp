// What the office lends each of its features.
#include "scene/office/office_context.h"

namespace quill::office {

void OfficeContext::Play(Sfx sfx) const {
    if (sounds) sounds->Play(sfx);
}

void OfficeContext::Stop(Sfx sfx) const {
    if (sounds) sounds->Stop(sfx);
}

ui::PurchaseFeedback OfficeContext::Feedback(ui::FlashNotice* flash) const {
    ui::PurchaseFeedback feedback;
    feedback.sounds = sounds;
    feedback.flash = flash;
    feedback.funds = show_funds;
    return feedback;
}

}  // namespace quill::office
