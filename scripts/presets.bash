# The configure presets of CMakePresets.json, for the scripts that take one. They source this file and define `usage`.

# Lists the presets, each with what it builds.
show_presets() {
    if ! command -v cmake >/dev/null; then
        echo "scripts/setup installs cmake, which lists the presets."
        return
    fi
    echo "The presets:"
    cmake --list-presets | sed -n 's/^  "\([^"]*\)"/  \1/p'
}

# Exits with the status 2, the usage and the presets, unless CMakePresets.json has the preset `$1`.
require_preset() {
    local presets
    presets=$(cmake --list-presets)
    if [[ $presets != *"  \"$1\""* ]]; then
        echo "scripts/$(basename "$0"): there is no preset '$1'." >&2
        { usage; show_presets; } >&2
        exit 2
    fi
}
