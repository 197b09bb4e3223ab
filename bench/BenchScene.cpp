// The benchmark scene: procedurally drawn pictures that look like game art
// (gradients, soft edges, outlines), not noise and not flat colour.
#include "BenchScene.h"

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

namespace bench {

namespace {

// The design area in points; the layout scales it by one factor to fit the window, so pictures
// keep their proportions.
constexpr float kDesignWidth = 480;
constexpr float kDesignHeight = 320;
constexpr int kPictureCount = 60;

// Packs the channels as ARGB8888. Clamping matters because the shading below overshoots: 240 lit
// by 1.2 gives 288, which would otherwise spill into the neighbouring channel.
std::uint32_t argb(int a, int r, int g, int b)
{
    auto c = [](int v) { return std::uint32_t(std::clamp(v, 0, 255)); };
    return (c(a) << 24) | (c(r) << 16) | (c(g) << 8) | c(b);
}

SDL_Surface* newSurface(int w, int h)
{
    return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
}

// The pitch counts bytes and may include padding, so the offset is added to a byte pointer before
// the cast to pixels.
std::uint32_t* row(SDL_Surface* s, int y)
{
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels)
                                            + std::size_t(y) * s->pitch);
}

// Sky, sun, clouds, two rows of hills and a striped meadow.
SDL_Surface* drawBackground(int w, int h)
{
    SDL_Surface* s = newSurface(w, h);
    // The layers are painted back to front into r, g and b, a later one replacing an earlier one,
    // so the hills hide whatever sky lies behind them.
    for (int y = 0; y < h; ++y) {
        std::uint32_t* line = row(s, y);
        for (int x = 0; x < w; ++x) {
            const float fx = float(x);
            const float fy = float(y);
            int r = 110 + y / 3, g = 170 + y / 5, b = 250 - y / 6;
            const float sun = std::hypot(fx - w * 0.8f, fy - h * 0.18f);
            if (sun < 26) {
                r = 255, g = 230, b = 120;
            } else if (sun < 34) {
                r += 40, g += 30;
            }
            // The two waves sum to between -16 and 16. The band stays open at both ends: at 16 it
            // runs from 56 to 70, at -16 from 24 to 54. The fmod leaves a gap of 60 pixels after
            // every 110 of cloud.
            const float cloud = std::sin(fx * 0.05f) * 6 + std::sin(fx * 0.013f + 1) * 10;
            if (fy > 40 + cloud && fy < 62 + cloud * 0.5f && std::fmod(fx, 170.0f) < 110)
                r = 245, g = 248, b = 252;
            const float farHill = h * 0.55f + std::sin(fx * 0.021f) * 18 + std::sin(fx * 0.057f) * 6;
            const float nearHill = h * 0.68f + std::sin(fx * 0.013f + 2) * 22;
            if (fy > farHill) {
                r = 90 + int(std::sin(fx * 0.3f) * 6), g = 150 - int((fy - farHill) / 3), b = 90;
            }
            if (fy > nearHill) {
                // Adding part of fy to fx slants the stripes; each is 14 units wide along that
                // sum.
                const bool stripe = (int(fx + fy * 0.7f) / 14) % 2 == 0;
                r = stripe ? 70 : 80, g = stripe ? 170 : 182, b = stripe ? 60 : 72;
                g -= int((fy - nearHill) / 4);
            }
            line[x] = argb(255, r, g, b);
        }
    }
    return s;
}

// A shaded blob (ellipse or a flower-like outline) with a soft edge and a dark rim.
SDL_Surface* drawPicture(int w, int h, int petals, int hue)
{
    SDL_Surface* s = newSurface(w, h);
    const float cx = w * 0.5f, cy = h * 0.5f;
    const float rx = w * 0.5f - 1, ry = h * 0.5f - 1;
    for (int y = 0; y < h; ++y) {
        std::uint32_t* line = row(s, y);
        for (int x = 0; x < w; ++x) {
            // Pixel centres are mapped so that the ellipse's rim lies at distance 1, whatever the
            // picture's proportions. The radii stop one pixel short of the border.
            const float dx = (x + 0.5f - cx) / rx;
            const float dy = (y + 0.5f - cy) / ry;
            const float angle = std::atan2(dy, dx);
            // With petals the rim swings between 0.6 and 1.0 of the radius, once per petal; zero
            // petals leave a plain ellipse.
            const float edge = petals ? 0.8f + 0.2f * std::cos(angle * petals) : 1.0f;
            const float d = std::sqrt(dx * dx + dy * dy) / edge;
            // Coverage rises from the rim inwards over a pixel or two. For a 40 x 40 ellipse the
            // radius is 19, so alpha is full once d falls to about 0.925.
            const float soft = std::clamp((1.0f - d) * std::min(rx, ry) * 0.7f, 0.0f, 1.0f);
            if (soft <= 0) {
                line[x] = 0;
                continue;
            }
            // Surface rows run downwards, so negative dx + dy is the upper left, which gets the
            // most light.
            const float light = std::clamp(1.1f - (dx + dy) * 0.35f - d * 0.3f, 0.3f, 1.2f);
            int r = int((hue & 0xFF0000) >> 16), g = int((hue & 0xFF00) >> 8), b = int(hue & 0xFF);
            r = int(r * light), g = int(g * light), b = int(b * light);
            if (d > 0.88f)
                r /= 3, g /= 3, b /= 3; // outline
            if ((x / 6 + y / 6) % 5 == 0 && d < 0.7f)
                r += 30, g += 30, b += 30; // a pattern on the cloth
            line[x] = argb(int(soft * 255), r, g, b);
        }
    }
    return s;
}

// The size is in pixels, which serve as design points; hue is a colour packed as 0xRRGGBB.
struct Kind {
    int w, h, petals, hue;
};

constexpr Kind kKinds[] = {
    {40, 40, 0, 0xE04040}, {64, 48, 0, 0x40A0E0}, {32, 80, 0, 0xE0C040}, {90, 60, 5, 0xA050D0},
    {50, 50, 6, 0xF08030}, {24, 24, 0, 0x30C080}, {70, 70, 8, 0xF060A0}, {48, 64, 0, 0x8080F0},
};

} // namespace

// The smaller ratio wins, so the design area fits both ways. A 1280 x 720 window gives min(2.67,
// 2.25) = 2.25 and an offset of (1280 - 1080) / 2 = 100. The offset uses scale, so scale must stay
// declared before it.
SceneLayout::SceneLayout(int windowWidth, int windowHeight)
    : width(windowWidth), height(windowHeight),
      scale(std::min(windowWidth / kDesignWidth, windowHeight / kDesignHeight)),
      offsetX((windowWidth - kDesignWidth * scale) / 2)
{
    // The width is in design points, rounded up so that no strip stays bare at the right: 1280 /
    // 2.25 = 568.9 becomes 569.
    background = drawBackground(int(std::ceil(windowWidth / scale)), int(kDesignHeight));
    for (const Kind& k : kKinds)
        kinds.push_back(drawPicture(k.w, k.h, k.petals, k.hue));
    // Fixed multipliers scatter the centres the same way on every run, with x from 30 to 449 and y
    // from 30 to 289. Picture 7 lands at 30 + 511 % 420 = 121 and 30 + 287 % 260 = 57.
    for (int i = 0; i < kPictureCount; ++i) {
        Picture p;
        p.kind = i % int(kinds.size());
        p.x = 30 + float((i * 73) % 420);
        p.y = 30 + float((i * 41) % 260);
        if (i % 10 == 3)
            p.rotation = 15.0f + float(i);
        if (i % 10 == 7)
            p.opacity = 0.6f;
        pictures.push_back(p);
    }
}

// The layout owns these surfaces; the textures of both scenes are made from copies or uploads.
SceneLayout::~SceneLayout()
{
    SDL_FreeSurface(background);
    for (SDL_Surface* s : kinds)
        SDL_FreeSurface(s);
}

namespace {

SDL_Surface* copyOf(SDL_Surface* s)
{
    return SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
}

} // namespace

engine::Ref<engine::Node> buildSceneGraph(const SceneLayout& layout)
{
    using namespace engine;
    Ref<Node> root(Node::create());
    root->setPosition(layout.offsetX, 0);
    root->setScale(layout.scale);

    Sprite* background = Sprite::createWithTexture(Texture::createWithSurface(copyOf(layout.background)));
    background->setAnchorPoint(Vec2(0, 0));
    // Cancels the root's shift, so the background starts at the window's left edge: 100 - 44.4 *
    // 2.25 = 0.
    background->setPosition(-layout.offsetX / layout.scale, 0);
    root->addChild(background, -1);

    // One texture per kind, in the order of the kinds, since p.kind is the index; pictures of the
    // same kind share it.
    std::vector<Texture*> textures;
    for (SDL_Surface* s : layout.kinds)
        textures.push_back(Texture::createWithSurface(copyOf(s)));
    for (const Picture& p : layout.pictures) {
        Sprite* sprite = Sprite::createWithTexture(textures[std::size_t(p.kind)]);
        sprite->setPosition(p.x, p.y);
        sprite->setRotation(p.rotation);
        sprite->setOpacity(std::uint8_t(std::lround(p.opacity * 255)));
        root->addChild(sprite);
    }
    return root;
}

// Only a reference to the layout is kept and draw() reads it, so the layout must outlive this
// object. The textures belong to the renderer, which must still exist when the destructor runs.
StraightScene::StraightScene(const SceneLayout& layout, SDL_Renderer* renderer)
    : m_layout(layout), m_renderer(renderer)
{
    auto upload = [renderer](SDL_Surface* s) {
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        return t;
    };
    m_background = upload(layout.background);
    for (SDL_Surface* s : layout.kinds)
        m_kinds.push_back(upload(s));
}

StraightScene::~StraightScene()
{
    SDL_DestroyTexture(m_background);
    for (SDL_Texture* t : m_kinds)
        SDL_DestroyTexture(t);
}

// Issues the background and then the pictures in layout order, later ones on top. Clearing and
// presenting are left to the caller.
void StraightScene::draw()
{
    const SceneLayout& l = m_layout;
    const float H = float(l.height);
    auto quad = [&](SDL_Texture* texture, float cx, float cy, float w, float h, float degrees,
                    float opacity) {
        const float rad = degrees * float(M_PI) / 180.0f;
        const float cs = std::cos(rad), sn = std::sin(rad);
        const SDL_Color colour{255, 255, 255, Uint8(std::lround(opacity * 255))};
        // Takes an offset from the centre and a texture coordinate. At 90 degrees the offset (0,
        // 10) becomes (10, 0), so the top edge turns to the right.
        auto corner = [&](float dx, float dy, float u, float v) {
            // Clockwise turn, y up, then design to window.
            const float x = cx + dx * cs + dy * sn;
            const float y = cy - dx * sn + dy * cs;
            return SDL_Vertex{SDL_FPoint{l.offsetX + x * l.scale, H - y * l.scale}, colour,
                              SDL_FPoint{u, v}};
        };
        // The corners run from bottom left round to top left. v is 1 at the bottom because texture
        // rows start at the top while design y points up.
        const SDL_Vertex v[4] = {corner(-w / 2, -h / 2, 0, 1), corner(w / 2, -h / 2, 1, 1),
                                 corner(w / 2, h / 2, 1, 0), corner(-w / 2, h / 2, 0, 0)};
        static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(m_renderer, texture, v, 4, kIndices, 6);
    };
    const float bw = float(l.background->w), bh = float(l.background->h);
    quad(m_background, bw / 2 - l.offsetX / l.scale, bh / 2, bw, bh, 0, 1);
    for (const Picture& p : l.pictures) {
        SDL_Surface* s = l.kinds[std::size_t(p.kind)];
        quad(m_kinds[std::size_t(p.kind)], p.x, p.y, float(s->w), float(s->h), p.rotation,
             p.opacity);
    }
}

} // namespace bench
