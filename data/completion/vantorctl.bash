# bash completion for vantorctl: global options, commands (again after a ";"
# word), their sub-commands and fixed values; button functions and key names
# come from vantorctl itself, so they always match the installed program.

_vantorctl() {
    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}
    local commands="status show dpi polling lighting button keys sleep moving-light liftoff
        debounce profile macro apply factory-reset help"
    local options="--config-dir --device --sensor --trace --json --help --version"

    case $prev in
        --config-dir) COMPREPLY=($(compgen -d -- "$cur")); return ;;
        --device) COMPREPLY=($(compgen -W "auto sim sim:cable sim:receiver sim:both sim:none
            sim:denied" -- "$cur")); return ;;
        --sensor) COMPREPLY=($(compgen -W "3325 3327 3335 3360 3370 3389" -- "$cur")); return ;;
    esac

    # The command of this part of a chain and the words after it.
    local i command="" position=0
    for ((i = 1; i < COMP_CWORD; i++)); do
        local w=${COMP_WORDS[i]}
        if [[ $w == ";" || $w == "\\;" || $w == "';'" ]]; then
            command="" position=0
        elif [[ -z $command ]]; then
            case $w in
                --config-dir|--device|--sensor) ((i++)) ;;
                -*) ;;
                *) command=$w ;;
            esac
        elif [[ $w != -* ]]; then
            ((position++))
        fi
    done

    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
        return
    fi
    if [[ -z $command ]]; then
        COMPREPLY=($(compgen -W "$commands" -- "$cur"))
        return
    fi

    local words=""
    case $command:$position in
        help:0) words=$commands ;;
        dpi:0) words="active colour enable disable steps 1 2 3 4 5 6" ;;
        polling:0) words="125 250 500 1000" ;;
        lighting:0) words="effect effects speed brightness colour select direction" ;;
        lighting:1)
            case ${COMP_WORDS[COMP_CWORD-1]} in
                effect) words=$(vantorctl lighting effects 2>/dev/null |
                    sed -n 's/^ *name: //p' | tr ' ' '-' | tr 'A-Z' 'a-z') ;;
                brightness) words="25% 50% 75% 100%" ;;
                direction) words="up down" ;;
                speed) words="1 2 3 4 5" ;;
            esac ;;
        button:0) words="--list 1 2 3 4 5 6 7" ;;
        button:1) words=$(vantorctl button --list 2>/dev/null | sed -n 's/^ *- function: //p') ;;
        moving-light:0) words="on off" ;;
        liftoff:0) words="1 2" ;;
        profile:0) words="list switch rename add remove import export reset" ;;
        macro:0) words="list show create actions rename delete loop create-set rename-set
            delete-set import export" ;;
        apply:0) words="--all" ;;
        factory-reset:0) words="--yes" ;;
    esac
    case $command:$position:${COMP_WORDS[COMP_CWORD-1]} in
        profile:1:import|profile:1:export|macro:1:import|macro:1:export)
            COMPREPLY=($(compgen -f -- "$cur")); return ;;
    esac
    # One word a line, so that names with spaces stay whole.
    local list
    list=$(printf '%s\n' $words)
    local IFS=$'\n'
    COMPREPLY=($(compgen -W "$list" -- "$cur"))
}

complete -F _vantorctl vantorctl
