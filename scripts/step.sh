# Sourced by the CI scripts: `step NAME COMMAND...` runs a command between two lines that name it,
# the second with its time, and returns the command's status. STEP_MARK sets the lines' prefix.
step() {
    local name=$1; shift
    local start=$SECONDS rc=0
    echo "${STEP_MARK:----} $name"
    "$@" || rc=$?
    echo "${STEP_MARK:----} $name: $((SECONDS - start)) s$([ $rc -eq 0 ] || echo ", FAILED")"
    return $rc
}
