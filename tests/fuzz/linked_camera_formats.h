#pragma once
// The HEIF and RAW readers linked into the fuzz target, in place of the
// program's module: in the fuzzing build they are instrumented as the
// target's own code, and no module has to be found beside the target.

namespace pictavo::fuzz {

// Once, at the target's initialisation; the target links pictavo_camera_readers.
void useLinkedCameraFormats();

}  // namespace pictavo::fuzz
