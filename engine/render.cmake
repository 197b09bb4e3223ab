# Textures, sprites, labels, the render device, render-to-texture, PNG.
list(APPEND ENGINE_SOURCES
  Texture.cpp Sprite.cpp Label.cpp
  RenderDevice.cpp RenderTexture.cpp Image.cpp Graphics.cpp
)
