# Sourced by the scripts that build (with $root set to the source folder): one
# number of parallel jobs and one way to configure and build a folder.
#
# JOBS sets the number of parallel jobs of every script (default: every core).
jobs=${JOBS:-$(nproc)}

# configure_and_build BUILD_DIR [CMAKE_OPTION ...] [--targets TARGET ...]
# configures BUILD_DIR as RelWithDebInfo (an option may set another build type)
# with the options, and builds the targets, or everything without --targets.
# $CONFIGURE_WITH runs the configure step (emcmake for the web build).
configure_and_build() {
    local build=$1
    shift
    local options=() targets=()
    while (($#)); do
        if [[ $1 == --targets ]]; then
            shift
            targets=("$@")
            break
        fi
        options+=("$1")
        shift
    done
    ${CONFIGURE_WITH:-} cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        ${options[@]+"${options[@]}"} >/dev/null
    cmake --build "$build" -j "$jobs" ${targets[@]+--target "${targets[@]}"}
}
