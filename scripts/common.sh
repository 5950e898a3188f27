# Sourced by the scripts: the project's root, one line for each phase, the job count and
# the configuration of a build folder of the script's own.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
script=$(basename "$0" .sh)

# One line of what the script does now, so that no phase passes in silence.
say() { echo "$script: $*"; }

# Reads a leading "-j JOBS" or "-jJOBS" of the arguments: jobs becomes JOBS (one per core
# when there is none) and jobs_args the number of arguments it took. usage names the script's
# own arguments for the message of a count that is no count.
read_jobs() {
  jobs=$(nproc)
  jobs_args=0
  case "${1:-}" in
    -j) jobs=${2:-}; jobs_args=$(( $# < 2 ? $# : 2 )) ;;
    -j*) jobs=${1#-j}; jobs_args=1 ;;
  esac
  if ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: $usage: JOBS is a count of jobs, not \"$jobs\"" >&2
    exit 2
  fi
}

# Configures a build folder with every option of CMakeLists.txt set: those named ON, every
# other one OFF, whatever configured the folder before, so that its build makes what the
# script runs. Arguments that start with "-D" go to CMake as they are.
#   configure FOLDER BUILD_TYPE [OPTION | -DNAME=VALUE]...
configure() {
  local folder=$1 type=$2 option on=()
  shift 2
  local settings=("-DCMAKE_BUILD_TYPE=$type")
  local options=" $(sed -n 's/^option(\([A-Z_]*\) .*/\1/p' "$root/CMakeLists.txt" | tr '\n' ' ')"
  for option in "$@"; do
    if [[ "$option" == -D* ]]; then
      settings+=("$option")
    elif [[ "$options" == *" $option "* ]]; then
      on+=("$option")
    else
      echo "$script: CMakeLists.txt has no option $option" >&2
      exit 2
    fi
  done
  for option in $options; do
    if [[ " ${on[*]} " == *" $option "* ]]; then settings+=("-D$option=ON"); else settings+=("-D$option=OFF"); fi
  done
  say "configuring ${folder#"$root"/}: $type, ${on[*]:-no option} on"
  cmake -S "$root" -B "$folder" "${settings[@]}" >/dev/null
}
