#pragma once

namespace larkmead {

class Graphics;
class Image;

/// An image at a position that its owner draws and updates itself; much lighter than a widget.
class Component {
public:
    Component(int x, int y, Image* image);
    virtual ~Component() = default;

    virtual void Draw(Graphics* g);
    virtual void Update() {}
    /// The size of one frame; 0 without an image.
    virtual int GetWidth() const;
    virtual int GetHeight() const;
    virtual Image* GetImage() const { return mImage; }
    virtual bool Contains(int x, int y) const;

    int mX;
    int mY;
    /// For subclasses that move by fractions of a pixel.
    double mExactX;
    double mExactY;
    Image* mImage;
};

} // namespace larkmead
