#pragma once
// The name a type goes by in authored files: components and data assets
// declare it once, and the registry and loader errors use it.

#define LUMP_DECLARE_TYPE_NAME(Type)         \
 public:                                     \
  static const char* TypeName() {            \
    return #Type;                            \
  }                                          \
  const char* GetTypeName() const override { \
    return #Type;                            \
  }                                          \
                                             \
 private:
