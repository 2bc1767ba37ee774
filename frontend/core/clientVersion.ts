// The product version, defined into the bundle by the build from the root CMake project.
declare const __ZARIM_VERSION__: string;

/** The running front-end's version and its release channel. */
export const clientVersion = __ZARIM_VERSION__;
export const clientChannel = "dev";
