# Textures, sprites, labels, the render device, render-to-texture, PNG.
# (render-post.cmake adds the settings that need the engine target.)
list(APPEND ENGINE_SOURCES
  Texture.cpp Sprite.cpp Label.cpp
  RenderDevice.cpp CopyCache.cpp PixelPool.cpp PixelKernels.cpp PixelBlend.cpp DrawList.cpp DamageRegion.cpp FramePainter.cpp
  RenderTexture.cpp Image.cpp Graphics.cpp
)
