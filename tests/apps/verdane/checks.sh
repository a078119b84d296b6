# The black-box tests' checks, sourced by each script: check NAME COMMAND... counts the
# command's outcome and names a failure; finish_checks prints the counts and fails the
# script when any check failed.
passed=0
failed=0
check() {
    name=$1
    shift
    if "$@"; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        echo "FAILED: $name"
    fi
}
contains() { grep -q -- "$2" "$1" 2>/dev/null; }
lacks() { ! grep -q -- "$2" "$1" 2>/dev/null; }
same() { cmp -s "$1" "$2"; }
now_ms() { echo $(($(date +%s%N) / 1000000)); }

finish_checks() {
    echo "$passed passed, $failed failed"
    [ "$failed" -eq 0 ]
}
