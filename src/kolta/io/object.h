#pragma once
// The interface of every object saved in a stream. By convention a body starts with a
// u32 format version and load accepts every older version.
namespace kolta::io {

class IStream;
class OStream;

class Object {
public:
    virtual void save(OStream& s) const = 0;
    virtual void load(IStream& s) = 0;
    virtual ~Object() = default;
};

}  // namespace kolta::io
