// The renderer's CPU side on hand-made frames: batching, ordering, and the UI quads.

#include "platform/render/gl/frameBatcher.hpp"

#include "platform/render/meshBuilders.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace platform {
namespace {

// The camera stands at z = -10 and looks towards +z, so a larger z in the tests below means
// farther away. The aspect ratio 0.5625 is 1080 / 1920.
FrameDrawList cameraFrame() {
    FrameDrawList frame;
    frame.screenSize = {1080, 1920};
    frame.hasCamera = true;
    frame.camera.position = {0.f, 0.f, -10.f};
    frame.camera.view = glm::lookAt(frame.camera.position, glm::vec3(0.f), glm::vec3(0.f, 1.f, 0.f));
    frame.camera.projection = glm::perspective(glm::radians(60.f), 0.5625f, 0.1f, 100.f);
    return frame;
}

// The draw keeps only a raw pointer, so the caller's MeshPtr must stay alive until the batcher has
// finished with the frame.
MeshDraw drawAt(const MeshPtr& mesh, glm::vec3 position, bool transparent = false) {
    MeshDraw d;
    d.mesh = mesh.get();
    d.model = glm::translate(glm::mat4(1.f), position);
    d.material.transparent = transparent;
    // Set on opaque draws as well, so a test can tell whether the batcher forces their alpha to 1.
    d.material.color.a = 0.5f;
    return d;
}

TEST(FrameBatcher, OpaqueDrawsOfOneMeshShareABatchWhateverTheirOrder) {
    const MeshPtr box = makeBevelledBox({1, 1, 1}, 0.1f), ball = makeUvSphere(0.5f);
    FrameDrawList frame = cameraFrame();
    // Odd numbers take the box and even ones the ball, so the meshes alternate. Batching only
    // neighbouring draws would give ten batches instead of two.
    for (int i = 0; i < 10; ++i)
        frame.meshes.push_back(drawAt(i % 2 ? box : ball, {0.f, 0.f, float(i)}));
    FrameBatcher batcher;
    batcher.build(frame, nullptr);

    ASSERT_EQ(batcher.meshBatches().size(), 2u);
    EXPECT_EQ(batcher.meshBatches()[0].instanceCount + batcher.meshBatches()[1].instanceCount, 10u);
    EXPECT_EQ(batcher.instances().size(), 10u);
    for (const MeshInstance& inst : batcher.instances())
        EXPECT_EQ(inst.color.a, 1.f) << "opaque draws ignore alpha";
    // Each batch is a run of `instanceCount` entries in the shared instance list, starting at
    // `firstInstance`. Submission went by rising z, so within a run z has to rise too.
    for (const MeshBatch& batch : batcher.meshBatches())
        for (uint32_t i = 1; i < batch.instanceCount; ++i)
            EXPECT_LT(batcher.instances()[batch.firstInstance + i - 1].model[3].z,
                      batcher.instances()[batch.firstInstance + i].model[3].z)
                << "a batch keeps its draws in submission order";
}

TEST(FrameBatcher, TransparentDrawsAsFarAsEachOtherKeepTheirOrderAndANanDistanceIsKept) {
    // Many at one distance (mirrored left and right of the camera), enough for a sort's
    // partitioning to run; each tagged by its submission index in its colour.
    const MeshPtr box = makeBevelledBox({1, 1, 1}, 0.1f);
    FrameDrawList frame = cameraFrame();
    for (int i = 0; i < 40; ++i) {
        frame.meshes.push_back(drawAt(box, {i % 2 ? 3.f : -3.f, 0.f, 0.f}, true));
        frame.meshes.back().material.color.r = float(i);
    }
    frame.meshes.push_back(drawAt(box, {0.f, 0.f, 0.f}, true));
    // A NaN position gives a NaN distance, which compares false with everything. Used directly in
    // a sort, it would break the ordering that std::sort and its relatives require.
    frame.meshes.back().model[3].x = std::nanf("");
    frame.meshes.back().material.color.r = 100.f;
    FrameBatcher batcher;
    batcher.build(frame, nullptr);

    // All 41 draws are still there, the one with the NaN included.
    ASSERT_EQ(batcher.instances().size(), 41u);
    std::vector<float> order;
    // The tag 100 marks the NaN draw. It is left out of the order check because its own place
    // isn't laid down, only that it doesn't disturb the others.
    for (const MeshInstance& inst : batcher.instances())
        if (inst.color.r < 100.f) order.push_back(inst.color.r);
    ASSERT_EQ(order.size(), 40u);
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end())) << "ties stay in submission order";
}

TEST(FrameBatcher, TransparentDrawsComeAfterOpaqueOnesFarthestFirst) {
    const MeshPtr box = makeBevelledBox({1, 1, 1}, 0.1f);
    FrameDrawList frame = cameraFrame();
    // The transparent draws are 12, 40 and 19 units from the camera in submission order, so
    // neither keeping that order nor reversing it gives the expected 30, 9, 2.
    frame.meshes.push_back(drawAt(box, {0.f, 0.f, 2.f}, true));
    frame.meshes.push_back(drawAt(box, {0.f, 0.f, 0.f}));
    frame.meshes.push_back(drawAt(box, {0.f, 0.f, 30.f}, true));
    frame.meshes.push_back(drawAt(box, {0.f, 0.f, 9.f}, true));
    FrameBatcher batcher;
    batcher.build(frame, nullptr);

    const auto& batches = batcher.meshBatches();
    // The opaque draw has a batch to itself although it uses the same mesh, while the three
    // transparent ones share the second batch.
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_FALSE(batches[0].transparent);
    EXPECT_TRUE(batches[1].transparent);
    ASSERT_EQ(batches[1].instanceCount, 3u);
    std::vector<float> zs;
    for (uint32_t i = 0; i < 3; ++i)
        zs.push_back(batcher.instances()[batches[1].firstInstance + i].model[3].z);
    EXPECT_EQ(zs, (std::vector<float>{30.f, 9.f, 2.f}));
}

TEST(FrameBatcher, WithoutACameraNothingThreeDimensionalIsBatched) {
    const MeshPtr box = makeQuad({1, 1});
    FrameDrawList frame = cameraFrame();
    frame.hasCamera = false;
    frame.meshes.push_back(drawAt(box, {}));
    frame.billboards.push_back({});
    // This frame does have a camera, so its empty result comes from the null mesh and not from the
    // missing camera.
    FrameDrawList emptyMesh = cameraFrame();
    emptyMesh.meshes.push_back({}); // null mesh
    FrameBatcher batcher;
    batcher.build(frame, nullptr);
    EXPECT_TRUE(batcher.meshBatches().empty());
    EXPECT_TRUE(batcher.billboardVertices().empty());
    batcher.build(emptyMesh, nullptr);
    EXPECT_TRUE(batcher.meshBatches().empty());
}

TEST(FrameBatcher, BillboardsFaceTheCamera) {
    FrameDrawList frame = cameraFrame();
    Billboard b;
    b.position = {1.f, 2.f, 3.f};
    b.size = 2.f;
    b.rotation = 0.7f;
    frame.billboards.push_back(b);
    FrameBatcher batcher;
    batcher.build(frame, nullptr);
    ASSERT_EQ(batcher.billboardVertices().size(), 4u);
    for (const BillboardVertex& v : batcher.billboardVertices()) {
        const glm::vec3 offset = v.position - b.position;
        // A zero dot product means the corner is at the same depth as the centre. The sign of the
        // axis makes no difference to that.
        EXPECT_NEAR(glm::dot(offset, glm::vec3(0, 0, -1)), 0.f, 1e-4f) << "quad lies across the view axis";
        // With size 2, each corner is 1 across and 1 up from the centre, at a distance of √2.
        // Turning the quad by 0.7 doesn't change that.
        EXPECT_NEAR(glm::length(offset), std::sqrt(2.f), 1e-4f);
    }
}

TEST(FrameBatcher, UiShapesKeepTheirOrderAndRotateAboutTheirCentre) {
    FrameDrawList frame;
    frame.screenSize = {1080, 1920};
    UiItem square;
    square.center = {100.f, 200.f};
    square.size = {40.f, 20.f};
    square.sprite.softness = 0.f; // no antialiasing margin: corners land exactly on the rect
    UiItem turned = square;
    turned.rotation = glm::half_pi<float>();
    UiItem invisible = square;
    invisible.color.a = 0.f;
    // The invisible item sits between the other two, so dropping it must not disturb their order.
    // Four vertices make a quad, and v[4] is therefore the first corner of the turned one.
    frame.ui = {square, invisible, turned};
    FrameBatcher batcher;
    batcher.build(frame, nullptr);

    ASSERT_EQ(batcher.uiQuadCount(), 2u) << "fully transparent items are dropped";
    const auto& v = batcher.uiVertices();
    const float margin = 0.01f; // the minimum softness the batcher keeps
    // The first corner is half the size away from the centre: 100 - 20 = 80 and 200 - 10 = 190,
    // each pushed out by the margin.
    EXPECT_NEAR(v[0].position.x, 80.f - margin, 1e-3f);
    EXPECT_NEAR(v[0].position.y, 190.f - margin, 1e-3f);
    // A quarter turn counter-clockwise takes the bottom-left corner to the bottom-right.
    EXPECT_NEAR(v[4].position.x, 110.f + margin, 1e-3f);
    // The corner's offset (-20, -10) becomes (10, -20) after the quarter turn, which puts it at
    // (110, 180) before the margin.
    EXPECT_NEAR(v[4].position.y, 180.f - margin, 1e-3f);
    EXPECT_EQ(v[4].local, v[0].local) << "the shader sees the unrotated shape";
}

TEST(FrameBatcher, TextAndIconsBecomeGlyphQuadsInLineWithShapes) {
    Font font;
    ASSERT_TRUE(font.load(FontPaths::defaults()));
    FrameDrawList frame;
    frame.screenSize = {1080, 1920};
    UiItem back;
    back.size = {300.f, 100.f};
    UiItem label;
    label.kind = UiItemKind::text;
    label.size = {300.f, 100.f};
    label.text = "Hi Жж";
    UiItem icon;
    icon.size = {60.f, 60.f};
    icon.sprite.shape = SpriteShape::icon;
    icon.sprite.icon = 0xF04C;
    UiItem unknownIcon = icon;
    // An icon without a glyph is expected to add no quad, not to show a replacement.
    unknownIcon.sprite.icon = 0x41; // not in the icon font
    frame.ui = {back, label, icon, unknownIcon};
    FrameBatcher batcher;
    batcher.build(frame, &font);

    // One quad for the background, four for the letters of the label, whose space adds none, and
    // one for the known icon.
    ASSERT_EQ(batcher.uiQuadCount(), 1u + 4u + 1u);
    const auto kindOf = [&](size_t quad) {
        // The kind is the remainder by 8 of the first shape value, so that value can carry more
        // above it.
        return static_cast<UiQuadKind>(int(batcher.uiVertices()[quad * 4].shape.x) % 8);
    };
    EXPECT_EQ(kindOf(0), UiQuadKind::rect);
    for (size_t q = 1; q <= 4; ++q)
        EXPECT_EQ(kindOf(q), UiQuadKind::textGlyph);
    EXPECT_EQ(kindOf(5), UiQuadKind::iconGlyph);
    // The icon is fitted into its rect (plus the distance-field margin).
    const auto& iv = batcher.uiVertices();
    // The icon is quad 5, so its vertices start at 20, and vertex 22 is on the other side of it.
    // The width has to be between 30 and 96 for a rect of 60.
    EXPECT_LE(iv[22].position.x - iv[20].position.x, 60.f * 1.6f);
    EXPECT_GE(iv[22].position.x - iv[20].position.x, 30.f);
}

} // namespace
} // namespace platform
