// What a shop's card shows about its offer, as the core answers it.
#pragma once

#include "core/purchase.h"

namespace quill {

// The shops whose cards ask; an offer's index runs over its shop's list.
enum class OfferKind { Course, Food, Monitor, Box, Platform, Genre, Technology, AddOn };

// The answer the offer's purchase would give now (Done: ready to buy), the level a locked
// offer opens at, and its price.
struct Offer {
    Purchase state = Purchase::NotOffered;
    int level = 0;
    double price = 0;
};

}  // namespace quill
