/*
 * Gives the game model its list of template ids, with the width and height each template must
 * have. A template picture is loaded by finding its id among the embedded templates and decoding
 * those bytes as a BMP.
 */
#include "imaging/Templates.h"

#include "imaging/BmpFile.h"
#include "imaging/TemplateData.h"

namespace zandrel {

namespace {

// Width x height of every template, grouped by size.
constexpr TemplateSize Sizes[] = {
    {187, 13, 4},  {188, 13, 4},  {189, 13, 4},
    {184, 13, 5},  {185, 13, 5},  {186, 13, 5},  {190, 13, 5},
    {175, 16, 5},
    {157, 12, 10},
    {193, 13, 10},
    {172, 20, 7},
    {194, 13, 11}, {195, 13, 11}, {196, 13, 11}, {197, 13, 11}, {198, 13, 11},
    {199, 13, 11}, {200, 13, 11}, {201, 13, 11}, {202, 13, 11}, {204, 13, 11},
    {191, 14, 11}, {192, 14, 11},
    {997, 6, 25},  {998, 7, 23},  {996, 7, 25},
    {208, 43, 4},
    {181, 15, 15}, {182, 15, 15},
    {171, 17, 17}, {176, 17, 17}, {180, 17, 17}, {183, 17, 17}, {203, 17, 17},
    {205, 17, 17}, {209, 17, 17}, {210, 17, 17}, {211, 17, 17}, {214, 17, 17},
    {216, 17, 17}, {217, 17, 17},
    {206, 16, 19},
    {173, 12, 27}, {174, 12, 27},
    {207, 10, 44},
    {177, 21, 21}, {178, 21, 21},
    {988, 23, 23}, {994, 23, 23},
    {995, 33, 28},
};

}  // namespace

// The span views a static table, so it stays valid for the whole run.
std::span<const TemplateSize> TemplateSizes() { return Sizes; }

Picture LoadTemplateBitmap(int32_t id) {
    // This is a linear scan: the first entry with the id is decoded, and any later entry with the
    // same id is never reached.
    for (const EmbeddedTemplate& t : EmbeddedTemplates()) {
        if (t.id != id) continue;
        return ReadBmp(t.data, t.size).picture;
    }
    // An id with no embedded entry gives an empty picture.
    return Picture();
}

}
