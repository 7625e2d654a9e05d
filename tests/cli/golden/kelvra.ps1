using namespace System.Management.Automation
using namespace System.Management.Automation.Language

Register-ArgumentCompleter -Native -CommandName 'kelvra' -ScriptBlock {
    param($wordToComplete, $commandAst, $cursorPosition)

    $commandElements = $commandAst.CommandElements
    $command = @(
        'kelvra'
        for ($i = 1; $i -lt $commandElements.Count; $i++) {
            $element = $commandElements[$i]
            if ($element -isnot [StringConstantExpressionAst] -or
                $element.StringConstantType -ne [StringConstantType]::BareWord -or
                $element.Value.StartsWith('-') -or
                $element.Value -eq $wordToComplete) {
                break
            }
            $element.Value
        }) -join ';'

    $completions = @(switch ($command) {
        'kelvra' {
            [CompletionResult]::new('--json', '--json', [CompletionResultType]::ParameterName, 'Output raw JSON instead of formatted tables')
            [CompletionResult]::new('-h', '-h', [CompletionResultType]::ParameterName, 'Print help')
            [CompletionResult]::new('--help', '--help', [CompletionResultType]::ParameterName, 'Print help')
            [CompletionResult]::new('-V', '-V', [CompletionResultType]::ParameterName, 'Print version')
            [CompletionResult]::new('--version', '--version', [CompletionResultType]::ParameterName, 'Print version')
            [CompletionResult]::new('login', 'login', [CompletionResultType]::ParameterValue, 'Check the hub''s connection to each of the tenant''s sources (HALVO, Tirna, ...)')
            [CompletionResult]::new('flights', 'flights', [CompletionResultType]::ParameterValue, 'List the hub''s flights in a departure time window — use `flight <id>` for full detail on one flight')
            [CompletionResult]::new('search', 'search', [CompletionResultType]::ParameterValue, 'Search HALVO live by airline flight number (e.g. ZZ123), also beyond the hub''s sync window')
            [CompletionResult]::new('history', 'history', [CompletionResultType]::ParameterValue, 'Query the cached flight history with status tracking')
            [CompletionResult]::new('status', 'status', [CompletionResultType]::ParameterValue, 'Show a flight''s plan status and its history')
            [CompletionResult]::new('flight', 'flight', [CompletionResultType]::ParameterValue, 'Show the operational flight plan of one flight')
            [CompletionResult]::new('atc', 'atc', [CompletionResultType]::ParameterValue, 'Print the ICAO ATC flight plan item by item')
            [CompletionResult]::new('weather', 'weather', [CompletionResultType]::ParameterValue, 'TAF and METAR for a flight''s airports and the FIRs along its route (live from the source)')
            [CompletionResult]::new('sigmets', 'sigmets', [CompletionResultType]::ParameterValue, 'Current SIGMET/AIRMET messages for one or more FIRs, e.g. `sigmets EGTT,EDGG`')
            [CompletionResult]::new('refresh', 'refresh', [CompletionResultType]::ParameterValue, 'Ask the flight''s planning system to recompute its plan')
            [CompletionResult]::new('exceptions', 'exceptions', [CompletionResultType]::ParameterValue, 'Dispatcher exception board (recalculated/unreleased OFPs, fuel-plan deltas, NOTAM closures)')
            [CompletionResult]::new('package', 'package', [CompletionResultType]::ParameterValue, 'Check whether a flight''s EFF package may be built, build it, list and download its packages')
            [CompletionResult]::new('wb', 'wb', [CompletionResultType]::ParameterValue, 'Show a flight''s weight and balance')
            [CompletionResult]::new('eff', 'eff', [CompletionResultType]::ParameterValue, 'Build the flight''s EFF package and save it (an .eff, ARINC 633)')
            [CompletionResult]::new('tui', 'tui', [CompletionResultType]::ParameterValue, 'Interactive TUI — flight list with OFP/ATC detail panel (defaults to today)')
            [CompletionResult]::new('setup', 'setup', [CompletionResultType]::ParameterValue, 'Set up a new tenant interactively — create, issue key, add profile, activate')
            [CompletionResult]::new('profile', 'profile', [CompletionResultType]::ParameterValue, 'Manage named profiles (stored in ~/.config/kelvra/profiles.toml)')
            [CompletionResult]::new('notams', 'notams', [CompletionResultType]::ParameterValue, 'Fetch active NOTAMs for airports or FIRs')
            [CompletionResult]::new('webhooks', 'webhooks', [CompletionResultType]::ParameterValue, 'Manage this tenant''s webhooks (list, add, remove)')
            [CompletionResult]::new('events', 'events', [CompletionResultType]::ParameterValue, 'Read stored webhook events from a cursor; --follow keeps polling for new ones')
            [CompletionResult]::new('evidence', 'evidence', [CompletionResultType]::ParameterValue, 'What changed and who acknowledged what: the append-only evidence log')
            [CompletionResult]::new('notes', 'notes', [CompletionResultType]::ParameterValue, 'Shift-handover notes on a flight')
            [CompletionResult]::new('analytics', 'analytics', [CompletionResultType]::ParameterValue, 'Fuel, delay, and route analytics from the data hub')
            [CompletionResult]::new('canonical', 'canonical', [CompletionResultType]::ParameterValue, 'Canonical (source-agnostic) flight data from the data hub')
            [CompletionResult]::new('airport', 'airport', [CompletionResultType]::ParameterValue, 'Get airport reference metadata by ICAO code')
            [CompletionResult]::new('mcp', 'mcp', [CompletionResultType]::ParameterValue, 'Serve the hub to an AI assistant (Claude Desktop, Claude Code, any MCP client): an MCP server on stdin/stdout with read-only tools')
            [CompletionResult]::new('admin', 'admin', [CompletionResultType]::ParameterValue, 'Tenant and API key management (requires admin secret)')
            [CompletionResult]::new('completions', 'completions', [CompletionResultType]::ParameterValue, 'Print the shell completion script, e.g. `kelvra completions zsh > ~/.zfunc/_kelvra`')
            [CompletionResult]::new('man', 'man', [CompletionResultType]::ParameterValue, 'Print the manual page (roff), or write one page per command into a folder')
            [CompletionResult]::new('help', 'help', [CompletionResultType]::ParameterValue, 'Print this message or the help of the given subcommand(s)')
            break
        }
        'kelvra;login' {
            [CompletionResult]::new('--json', '--json', [CompletionResultType]::ParameterName, 'Output raw JSON instead of formatted tables')
            [CompletionResult]::new('-h', '-h', [CompletionResultType]::ParameterName, 'Print help')
            [CompletionResult]::new('--help', '--help', [CompletionResultType]::ParameterName, 'Print help')
            break
        }
        'kelvra;flights' {
            [CompletionResult]::new('--from', '--from', [CompletionResultType]::ParameterName, '--from')
            [CompletionResult]::new('--to', '--to', [CompletionResultType]::ParameterName, '--to')
            [CompletionResult]::new('--json', '--json', [CompletionResultType]::ParameterName, 'Output raw JSON instead of formatted tables')
            [CompletionResult]::new('-h', '-h', [CompletionResultType]::ParameterName, 'Print help')
            [CompletionResult]::new('--help', '--help', [CompletionResultType]::ParameterName, 'Print help')
            break
        }
        'kelvra;search' {
            [CompletionResult]::new('--json', '--json', [CompletionResultType]::ParameterName, 'Output raw JSON instead of formatted tables')
            [CompletionResult]::new('-h', '-h', [CompletionResultType]::ParameterName, 'Print help')
            [CompletionResult]::new('--help', '--help', [CompletionResultType]::ParameterName, 'Print help')
            break
        }
        'kelvra;history' {
            [CompletionResult]::new('--from', '--from', [CompletionResultType]::ParameterName, '--from')
            [CompletionResult]::new('--to', '--to', [CompletionResultType]::ParameterName, '--to')
            [CompletionResult]::new('--status', '--status', [CompletionResultType]::ParameterName, 'Filter by status: planned | released | modified | recalculated')
            [CompletionResult]::new('--dep', '--dep', [CompletionResultType]::ParameterName, 'Filter by ICAO departure airport')
            [CompletionResult]::new('--dest', '--dest', [CompletionResultType]::ParameterName, 'Filter by ICAO destination airport')
            [CompletionResult]::new('--page', '--page', [CompletionResultType]::ParameterName, 'Page number (default: 1)')
            [CompletionResult]::new('--per-page', '--per-page', [CompletionResultType]::ParameterName, 'Results per page (default: 50, max: 200)')
            [CompletionResult]::new('--json', '--json', [CompletionResultType]::ParameterName, 'Output raw JSON instead of formatted tables')
            [CompletionResult]::new('-h', '-h', [CompletionResultType]::ParameterName, 'Print help')
            [CompletionResult]::new('--help', '--help', [CompletionResultType]::ParameterName, 'Print help')
            break
        }
        'kelvra;status' {
            [CompletionResult]::new('--json', '--json', [CompletionResultType]::ParameterName, 'Output raw JSON instead of formatted tables')
            [CompletionResult]::new('-h', '-h', [CompletionResultType]::ParameterName, 'Print help')
            [CompletionResult]::new('--help', '--help', [CompletionResultType]::ParameterName, 'Print help')
            break
        }
        'kelvra;flight' {
            [CompletionResult]::new('--detail', '--detail', [CompletionResultType]::ParameterName, 'Show full fuel breakdown, weight limits, alternate airports, route waypoints, and FIR overflight costs')
            [CompletionResult]::new('--json', '--json', [CompletionResultType]::ParameterName, 'Output raw JSON instead of formatted tables')
            [CompletionResult]::new('-h', '-h', [CompletionResultType]::ParameterName, 'Print help')
            [CompletionResult]::new('--help', '--help', [CompletionResultType]::ParameterName, 'Print help')
            break
        }
        'kelvra;atc' {
            [CompletionResult]::new('--json', '--json', [CompletionResultType]::ParameterName, 'Output raw JSON instead of formatted tables')
            [CompletionResult]::new('-h', '-h', [CompletionResultType]::ParameterName, 'Print help')
            [CompletionResult]::new('--help', '--help', [CompletionResultType]::ParameterName, 'Print help')
            break
        }
        'kelvra;weather' {
            [CompletionResult]::new('--sigmets', '--sigmets', [CompletionResultType]::ParameterName, 'Also show the SIGMETs of the flight''s FIRs (up to 20)')
            [CompletionResult]::new('--json', '--json', [CompletionResultType]::ParameterName, 'Output raw JSON instead of formatted tables')
            [CompletionResult]::new('-h', '-h', [CompletionResultType]::ParameterName, 'Print help')
            [CompletionResult]::new('--help', '--help', [CompletionResultType]::ParameterName, 'Print help')
            break
        }
        'kelvra;sigmets' {
            [CompletionResult]::new('--json', '--json', [CompletionResultType]::ParameterName, 'Output raw JSON instead of formatted tables')
            [CompletionResult]::new('-h', '-h', [CompletionResultType]::ParameterName, 'Print help')
            [CompletionResult]::new('--help', '--help', [CompletionResultType]::ParameterName, 'Print help')
            break
        }
        'kelvra;refresh' {
            [CompletionResult]::new('--json', '--json', [CompletionResultType]::ParameterName, 'Output raw JSON instead of formatted tables')
            [CompletionResult]::new('-h', '-h', [CompletionResultType]::ParameterName, 'Print help')
            [CompletionResult]::new('--help', '--help', [CompletionResultType]::ParameterName, 'Print help')
            break
        }
        'kelvra;exceptions' {
            [CompletionResult]::new('--json', '--json', [CompletionResultType]::ParameterName, 'Output raw JSON instead of formatted tables')
            [CompletionResult]::new('-h', '-h', [CompletionResultType]::ParameterName, 'Print help')
            [CompletionResult]::new('--help', '--help', [CompletionResultType]::ParameterName, 'Print help')
            [CompletionResult]::new('list', 'list', [CompletionResultType]::ParameterValue, 'List dispatcher exceptions, newest-detected first (default: unacknowledged only)')
            [CompletionResult]::new('ack', 'ack', [CompletionResultType]::ParameterValue, 'Acknowledge an exception by id')
            [CompletionResult]::new('help', 'help', [CompletionResultType]::ParameterValue, 'Print this message or the help of the given subcommand(s)')
            break
        }
        'kelvra;exceptions;list' {
            [CompletionResult]::new('--all', '--all', [CompletionResultType]::ParameterName, 'Show all exceptions, including already-acknowledged ones')
            [CompletionResult]::new('--page', '--page', [CompletionResultType]::ParameterName, 'Page number (default: 1)')
            [CompletionResult]::new('--per-page', '--per-page', [CompletionResultType]::ParameterName, 'Results per page (default: 50, max: 200)')
            [CompletionResult]::new('--json', '--json', [CompletionResultType]::ParameterName, 'Output raw JSON instead of formatted tables')
            [CompletionResult]::new('-h', '-h', [CompletionResultType]::ParameterName, 'Print help')
            [CompletionResult]::new('--help', '--help', [CompletionResultType]::ParameterName, 'Print help')
            break
        }
        'kelvra;exceptions;ack' {
            [CompletionResult]::new('--by', '--by', [CompletionResultType]::ParameterName, 'Defaults to the active profile name')
            [CompletionResult]::new('--json', '--json', [CompletionResultType]::ParameterName, 'Output raw JSON instead of formatted tables')
            [CompletionResult]::new('-h', '-h', [CompletionResultType]::ParameterName, 'Print help')
            [CompletionResult]::new('--help', '--help', [CompletionResultType]::ParameterName, 'Print help')
            break
        }
        'kelvra;package' {
            [CompletionResult]::new('--json', '--json', [CompletionResultType]::ParameterName, 'Output raw JSON instead of formatted tables')
            [CompletionResult]::new('-h', '-h', [CompletionResultType]::ParameterName, 'Print help')
            [CompletionResult]::new('--help', '--help', [CompletionResultType]::ParameterName, 'Print help')
            [CompletionResult]::new('check', 'check', [CompletionResultType]::ParameterValue, 'Check the readiness rules R1-R15 for one flight (read-only; nothing is built)')
            [CompletionResult]::new('ready', 'ready', [CompletionResultType]::ParameterValue, 'List the flights in a departure window with whether their package may be built')
            [CompletionResult]::new('generate', 'generate', [CompletionResultType]::ParameterValue, 'Build the flight''s EFF package; a flight that is not ready prints the failing rules and exits 9. With --override R7/R10 and --reason, build although that rule fails. With --ready, build every ready flight of a departure window as one batch on the hub')
            [CompletionResult]::new('list', 'list', [CompletionResultType]::ParameterValue, 'List the flight''s built packages, newest first')
            [CompletionResult]::new('download', 'download', [CompletionResultType]::ParameterValue, 'Download a built package''s .eff (the latest when no package id is given)')
            [CompletionResult]::new('help', 'help', [CompletionResultType]::ParameterValue, 'Print this message or the help of the given subcommand(s)')
            break
        }
        'kelvra;package;check' {
            [CompletionResult]::new('--json', '--json', [CompletionResultType]::ParameterName, 'Output raw JSON instead of formatted tables')
            [CompletionResult]::new('-h', '-h', [CompletionResultType]::ParameterName, 'Print help')
            [CompletionResult]::new('--help', '--help', [CompletionResultType]::ParameterName, 'Print help')
            break
        }
        'kelvra;package;ready' {
            [CompletionResult]::new('--from', '--from', [CompletionResultType]::ParameterName, 'Start of the STD window (ISO 8601; default now)')
            [CompletionResult]::new('--to', '--to', [CompletionResultType]::ParameterName, 'End of the STD window (ISO 8601; default 24 h after --from, at most 7 days)')
            [CompletionResult]::new('--json', '--json', [CompletionResultType]::ParameterName, 'Output raw JSON instead of formatted tables')
            [CompletionResult]::new('-h', '-h', [CompletionResultType]::ParameterName, 'Print help')
            [CompletionResult]::new('--help', '--help', [CompletionResultType]::ParameterName, 'Print help')
            break
        }
        'kelvra;package;generate' {
            [CompletionResult]::new('--format', '--format', [CompletionResultType]::ParameterName, 'The EFF format (the hub''s default, arinc633-5, when omitted)')
            [CompletionResult]::new('--override', '--override', [CompletionResultType]::ParameterName, 'Build although this blocking rule fails: R7 (planned fuel and mass) or R10 (required administrative fields); repeat for both. Needs --reason; recorded with the package and in the evidence chain')
            [CompletionResult]::new('--reason', '--reason', [CompletionResultType]::ParameterName, 'With --override: why the package may be built anyway (one line, up to 500 characters), for every listed rule')
            [CompletionResult]::new('--by', '--by', [CompletionResultType]::ParameterName, 'With --override: who asks for the build (default: the active profile name)')
            [CompletionResult]::new('--ready', '--ready', [CompletionResultType]::ParameterName, 'Build the packages of the flights in a departure window as a batch: flights that are not ready are listed, not built; flights whose package is current are skipped')
            [CompletionResult]::new('--from', '--from', [CompletionResultType]::ParameterName, 'With --ready: start of the STD window (ISO 8601; default now)')
            [CompletionResult]::new('--to', '--to', [CompletionResultType]::ParameterName, 'With --ready: end of the STD window (ISO 8601; default 24 h after --from, at most 7 days)')
            [CompletionResult]::new('--wait', '--wait', [CompletionResultType]::ParameterName, 'With --ready: follow the batch until it is done and print the summary; exits 1 when a build failed. Ctrl-C stops following; the batch goes on')
            [CompletionResult]::new('--no-wait', '--no-wait', [CompletionResultType]::ParameterName, 'Do not follow a build that the hub has not finished within 20 s: print its job id and leave it to the hub (running the same command again follows that build)')
            [CompletionResult]::new('--json', '--json', [CompletionResultType]::ParameterName, 'Output raw JSON instead of formatted tables')
            [CompletionResult]::new('-h', '-h', [CompletionResultType]::ParameterName, 'Print help')
            [CompletionResult]::new('--help', '--help', [CompletionResultType]::ParameterName, 'Print help')
            break
        }
        'kelvra;package;list' {
            [CompletionResult]::new('--json', '--json', [CompletionResultType]::ParameterName, 'Output raw JSON instead of formatted tables')
            [CompletionResult]::new('-h', '-h', [CompletionResultType]::ParameterName, 'Print help')
            [CompletionResult]::new('--help', '--help', [CompletionResultType]::ParameterName, 'Print help')
            break
        }
        'kelvra;package;download' {
            [CompletionResult]::new('-o', '-o', [CompletionResultType]::ParameterName, 'Where to save it: a file (overwritten), or a directory (an existing one, or a path ending in `/`; default: the current one), where it never replaces an existing file')
            [CompletionResult]::new('--output', '--output', [CompletionResultType]::ParameterName, 'Where to save it: a file (overwritten), or a directory (an existing one, or a path ending in `/`; default: the current one), where it never replaces an existing file')
            [CompletionResult]::new('--json', '--json', [CompletionResultType]::ParameterName, 'Output raw JSON instead of formatted tables')
            [CompletionResult]::new('-h', '-h', [CompletionResultType]::ParameterName, 'Print help')
            [CompletionResult]::new('--help', '--help', [CompletionResultType]::ParameterName, 'Print help')
            break
        }
        'kelvra;wb' {
            [CompletionResult]::new('--mass-unit', '--mass-unit', [CompletionResultType]::ParameterName, 'Mass unit for weight values: kg (default), t, or lb (ARINC 633 notation)')
            [CompletionResult]::new('--json', '--json', [CompletionResultType]::ParameterName, 'Output raw JSON instead of formatted tables')
            [CompletionResult]::new('-h', '-h', [CompletionResultType]::ParameterName, 'Print help')
            [CompletionResult]::new('--help', '--help', [CompletionResultType]::ParameterName, 'Print help')
            break
        }
        'kelvra;eff' {
            [CompletionResult]::new('-o', '-o', [CompletionResultType]::ParameterName, 'Output file path (overwritten; default: the server''s file name in the current directory, never over an existing file)')
            [CompletionResult]::new('--output', '--output', [CompletionResultType]::ParameterName, 'Output file path (overwritten; default: the server''s file name in the current directory, never over an existing file)')
            [CompletionResult]::new('--format', '--format', [CompletionResultType]::ParameterName, 'The EFF format (the hub''s default, arinc633-5, when omitted)')
            [CompletionResult]::new('--mass-unit', '--mass-unit', [CompletionResultType]::ParameterName, 'No longer changes anything: the package''s masses are in the plan''s own unit (kg or lb). Still accepted, with a note')
            [CompletionResult]::new('--json', '--json', [CompletionResultType]::ParameterName, 'Output raw JSON instead of formatted tables')
            [CompletionResult]::new('-h', '-h', [CompletionResultType]::ParameterName, 'Print help')
            [CompletionResult]::new('--help', '--help', [CompletionResultType]::ParameterName, 'Print help')
            break
        }
        'kelvra;tui' {
            [CompletionResult]::new('--from', '--from', [CompletionResultType]::ParameterName, 'Start of the departure time window (ISO 8601 UTC). Defaults to yesterday 00:00:00')
            [CompletionResult]::new('--to', '--to', [CompletionResultType]::ParameterName, 'End of the departure time window (ISO 8601 UTC). Defaults to today+5 23:59:59')
            [CompletionResult]::new('--json', '--json', [CompletionResultType]::ParameterName, 'Output raw JSON instead of formatted tables')
            [CompletionResult]::new('-h', '-h', [CompletionResultType]::ParameterName, 'Print help')
            [CompletionResult]::new('--help', '--help', [CompletionResultType]::ParameterName, 'Print help')
            break
        }
        'kelvra;setup' {
            [CompletionResult]::new('--admin-secret', '--admin-secret', [CompletionResultType]::ParameterName, 'Admin secret (prefer KELVRA_ADMIN_SECRET env var — CLI flags are visible in process listings)')
            [CompletionResult]::new('--sandbox', '--sandbox', [CompletionResultType]::ParameterName, 'A sandbox tenant: no HALVO credentials, the hub''s own mock HALVO and mock Tirna flights (hub 4.4.0 or later)')
            [CompletionResult]::new('--name', '--name', [CompletionResultType]::ParameterName, 'The tenant''s name, which is also the profile''s (prompted if omitted)')
            [CompletionResult]::new('--json', '--json', [CompletionResultType]::ParameterName, 'Output raw JSON instead of formatted tables')
            [CompletionResult]::new('-h', '-h', [CompletionResultType]::ParameterName, 'Print help')
            [CompletionResult]::new('--help', '--help', [CompletionResultType]::ParameterName, 'Print help')
            break
        }
        'kelvra;profile' {
            [CompletionResult]::new('--admin-secret', '--admin-secret', [CompletionResultType]::ParameterName, 'Admin secret — overrides KELVRA_ADMIN_SECRET env var (used when removing a profile)')
            [CompletionResult]::new('--json', '--json', [CompletionResultType]::ParameterName, 'Output raw JSON instead of formatted tables')
            [CompletionResult]::new('-h', '-h', [CompletionResultType]::ParameterName, 'Print help')
            [CompletionResult]::new('--help', '--help', [CompletionResultType]::ParameterName, 'Print help')
            [CompletionResult]::new('list', 'list', [CompletionResultType]::ParameterValue, 'List all profiles, marking the active one')
            [CompletionResult]::new('add', 'add', [CompletionResultType]::ParameterValue, 'Add a new profile')
            [CompletionResult]::new('use', 'use', [CompletionResultType]::ParameterValue, 'Switch the active profile')
            [CompletionResult]::new('remove', 'remove', [CompletionResultType]::ParameterValue, 'Remove a profile')
            [CompletionResult]::new('whoami', 'whoami', [CompletionResultType]::ParameterValue, 'Show the active profile and confirm the API key works')
            [CompletionResult]::new('help', 'help', [CompletionResultType]::ParameterValue, 'Print this message or the help of the given subcommand(s)')
            break
        }
        'kelvra;profile;list' {
            [CompletionResult]::new('--json', '--json', [CompletionResultType]::ParameterName, 'Output raw JSON instead of formatted tables')
            [CompletionResult]::new('--admin-secret', '--admin-secret', [CompletionResultType]::ParameterName, 'Admin secret — overrides KELVRA_ADMIN_SECRET env var (used when removing a profile)')
            [CompletionResult]::new('-h', '-h', [CompletionResultType]::ParameterName, 'Print help')
            [CompletionResult]::new('--help', '--help', [CompletionResultType]::ParameterName, 'Print help')
            break
        }
        'kelvra;profile;add' {
            [CompletionResult]::new('--api-key', '--api-key', [CompletionResultType]::ParameterName, 'The tenant''s API key. Omit it to be asked for the key, or pipe it on stdin; a flag is visible in process listings and shell history')
            [CompletionResult]::new('--base-url', '--base-url', [CompletionResultType]::ParameterName, 'API base URL (defaults to http://localhost:3000). https:// unless the server runs on this computer')
            [CompletionResult]::new('--web-app-url', '--web-app-url', [CompletionResultType]::ParameterName, 'Address of the route map ([M] in the TUI). Only needed when the map is not served next to the API (for a server on this computer the default is the Vite dev server, http://127.0.0.1:5173)')
            [CompletionResult]::new('--json', '--json', [CompletionResultType]::ParameterName, 'Output raw JSON instead of formatted tables')
            [CompletionResult]::new('--admin-secret', '--admin-secret', [CompletionResultType]::ParameterName, 'Admin secret — overrides KELVRA_ADMIN_SECRET env var (used when removing a profile)')
            [CompletionResult]::new('-h', '-h', [CompletionResultType]::ParameterName, 'Print help')
            [CompletionResult]::new('--help', '--help', [CompletionResultType]::ParameterName, 'Print help')
            break
        }
        'kelvra;profile;use' {
            [CompletionResult]::new('--json', '--json', [CompletionResultType]::ParameterName, 'Output raw JSON instead of formatted tables')
            [CompletionResult]::new('--admin-secret', '--admin-secret', [CompletionResultType]::ParameterName, 'Admin secret — overrides KELVRA_ADMIN_SECRET env var (used when removing a profile)')
            [CompletionResult]::new('-h', '-h', [CompletionResultType]::ParameterName, 'Print help')
            [CompletionResult]::new('--help', '--help', [CompletionResultType]::ParameterName, 'Print help')
            break
        }
        'kelvra;profile;remove' {
            [CompletionResult]::new('--json', '--json', [CompletionResultType]::ParameterName, 'Output raw JSON instead of formatted tables')
            [CompletionResult]::new('--admin-secret', '--admin-secret', [CompletionResultType]::ParameterName, 'Admin secret — overrides KELVRA_ADMIN_SECRET env var (used when removing a profile)')
            [CompletionResult]::new('-h', '-h', [CompletionResultType]::ParameterName, 'Print help')
            [CompletionResult]::new('--help', '--help', [CompletionResultType]::ParameterName, 'Print help')
            break
        }
        'kelvra;profile;whoami' {
            [CompletionResult]::new('--json', '--json', [CompletionResultType]::ParameterName, 'Output raw JSON instead of formatted tables')
            [CompletionResult]::new('--admin-secret', '--admin-secret', [CompletionResultType]::ParameterName, 'Admin secret — overrides KELVRA_ADMIN_SECRET env var (used when removing a profile)')
            [CompletionResult]::new('-h', '-h', [CompletionResultType]::ParameterName, 'Print help')
            [CompletionResult]::new('--help', '--help', [CompletionResultType]::ParameterName, 'Print help')
            break
        }
        'kelvra;notams' {
            [CompletionResult]::new('--json', '--json', [CompletionResultType]::ParameterName, 'Output raw JSON instead of formatted tables')
            [CompletionResult]::new('-h', '-h', [CompletionResultType]::ParameterName, 'Print help')
            [CompletionResult]::new('--help', '--help', [CompletionResultType]::ParameterName, 'Print help')
            [CompletionResult]::new('flight', 'flight', [CompletionResultType]::ParameterValue, 'A flight''s NOTAMs by phase (departure, FIRs on the route, destination, alternates): the ones its plan was calculated with, never live ones, with category, severity, role and relevance to the flight')
            [CompletionResult]::new('airports', 'airports', [CompletionResultType]::ParameterValue, 'Live airport NOTAMs for one or more ICAO codes (comma-separated, e.g. OMAA,VTBS), independent of any flight')
            [CompletionResult]::new('firs', 'firs', [CompletionResultType]::ParameterValue, 'Live FIR NOTAMs for one or more FIR codes (comma-separated, e.g. OMAE,VTBB), independent of any flight')
            [CompletionResult]::new('help', 'help', [CompletionResultType]::ParameterValue, 'Print this message or the help of the given subcommand(s)')
            break
        }
        'kelvra;notams;flight' {
            [CompletionResult]::new('--relevant', '--relevant', [CompletionResultType]::ParameterName, 'Leave out the NOTAMs judged not relevant to the flight (ended, not in force while it is there, or for climb or descent below the cruise levels and too far from the climb or descent leg, or for the cruise below or above the cruise levels)')
            [CompletionResult]::new('--briefed', '--briefed', [CompletionResultType]::ParameterName, 'The NOTAMs of the plan the flight was released with (its briefing) instead of the current plan')
            [CompletionResult]::new('--json', '--json', [CompletionResultType]::ParameterName, 'Output raw JSON instead of formatted tables')
            [CompletionResult]::new('-h', '-h', [CompletionResultType]::ParameterName, 'Print help')
            [CompletionResult]::new('--help', '--help', [CompletionResultType]::ParameterName, 'Print help')
            break
        }
        'kelvra;notams;airports' {
            [CompletionResult]::new('--icao', '--icao', [CompletionResultType]::ParameterName, '--icao')
            [CompletionResult]::new('--max-age', '--max-age', [CompletionResultType]::ParameterName, 'Ask the source again for airports whose stored NOTAMs are older than this many seconds (0 = always ask; default: the hub''s, 900)')
            [CompletionResult]::new('--valid-time', '--valid-time', [CompletionResultType]::ParameterName, 'NOTAMs valid at this time (ISO 8601, UTC if no zone is given; default: now). Always asked live')
            [CompletionResult]::new('--category', '--category', [CompletionResultType]::ParameterName, 'Only this category, as the hub classifies the Q-code')
            [CompletionResult]::new('--severity', '--severity', [CompletionResultType]::ParameterName, 'Only NOTAMs of this severity: critical, warn, or any (both)')
            [CompletionResult]::new('--text', '--text', [CompletionResultType]::ParameterName, 'Only NOTAMs whose text contains this (ignoring case)')
            [CompletionResult]::new('--json', '--json', [CompletionResultType]::ParameterName, 'Output raw JSON instead of formatted tables')
            [CompletionResult]::new('-h', '-h', [CompletionResultType]::ParameterName, 'Print help')
            [CompletionResult]::new('--help', '--help', [CompletionResultType]::ParameterName, 'Print help')
            break
        }
        'kelvra;notams;firs' {
            [CompletionResult]::new('--fir', '--fir', [CompletionResultType]::ParameterName, '--fir')
            [CompletionResult]::new('--from-fl', '--from-fl', [CompletionResultType]::ParameterName, 'Lower flight level bound (default: 0)')
            [CompletionResult]::new('--to-fl', '--to-fl', [CompletionResultType]::ParameterName, 'Upper flight level bound (default: 999)')
            [CompletionResult]::new('--max-age', '--max-age', [CompletionResultType]::ParameterName, 'Ask the source again for FIRs whose stored NOTAMs are older than this many seconds (0 = always ask; default: the hub''s, 900). Only for bands from the ground (--from-fl 0): higher bands are always live')
            [CompletionResult]::new('--valid-time', '--valid-time', [CompletionResultType]::ParameterName, 'NOTAMs valid at this time (ISO 8601, UTC if no zone is given; default: now). Always asked live')
            [CompletionResult]::new('--category', '--category', [CompletionResultType]::ParameterName, 'Only this category, as the hub classifies the Q-code')
            [CompletionResult]::new('--severity', '--severity', [CompletionResultType]::ParameterName, 'Only NOTAMs of this severity: critical, warn, or any (both)')
            [CompletionResult]::new('--text', '--text', [CompletionResultType]::ParameterName, 'Only NOTAMs whose text contains this (ignoring case)')
            [CompletionResult]::new('--json', '--json', [CompletionResultType]::ParameterName, 'Output raw JSON instead of formatted tables')
            [CompletionResult]::new('-h', '-h', [CompletionResultType]::ParameterName, 'Print help')
            [CompletionResult]::new('--help', '--help', [CompletionResultType]::ParameterName, 'Print help')
            break
        }
        'kelvra;webhooks' {
            [CompletionResult]::new('--json', '--json', [CompletionResultType]::ParameterName, 'Output raw JSON instead of formatted tables')
            [CompletionResult]::new('-h', '-h', [CompletionResultType]::ParameterName, 'Print help')
            [CompletionResult]::new('--help', '--help', [CompletionResultType]::ParameterName, 'Print help')
            [CompletionResult]::new('list', 'list', [CompletionResultType]::ParameterValue, 'List webhooks with their state and event subscription')
            [CompletionResult]::new('add', 'add', [CompletionResultType]::ParameterValue, 'Register a webhook; the signing secret is printed once')
            [CompletionResult]::new('remove', 'remove', [CompletionResultType]::ParameterValue, 'Delete a webhook by id (permanent)')
            [CompletionResult]::new('help', 'help', [CompletionResultType]::ParameterValue, 'Print this message or the help of the given subcommand(s)')
            break
        }
        'kelvra;webhooks;list' {
            [CompletionResult]::new('--json', '--json', [CompletionResultType]::ParameterName, 'Output raw JSON instead of formatted tables')
            [CompletionResult]::new('-h', '-h', [CompletionResultType]::ParameterName, 'Print help')
            [CompletionResult]::new('--help', '--help', [CompletionResultType]::ParameterName, 'Print help')
            break
        }
        'kelvra;webhooks;add' {
            [CompletionResult]::new('--label', '--label', [CompletionResultType]::ParameterName, '--label')
            [CompletionResult]::new('--events', '--events', [CompletionResultType]::ParameterName, 'Comma-separated event types (default: all events)')
            [CompletionResult]::new('--json', '--json', [CompletionResultType]::ParameterName, 'Output raw JSON instead of formatted tables')
            [CompletionResult]::new('-h', '-h', [CompletionResultType]::ParameterName, 'Print help')
            [CompletionResult]::new('--help', '--help', [CompletionResultType]::ParameterName, 'Print help')
            break
        }
        'kelvra;webhooks;remove' {
            [CompletionResult]::new('--json', '--json', [CompletionResultType]::ParameterName, 'Output raw JSON instead of formatted tables')
            [CompletionResult]::new('-h', '-h', [CompletionResultType]::ParameterName, 'Print help')
            [CompletionResult]::new('--help', '--help', [CompletionResultType]::ParameterName, 'Print help')
            break
        }
        'kelvra;events' {
            [CompletionResult]::new('--since', '--since', [CompletionResultType]::ParameterName, 'Only events with an id greater than this cursor (default: from the start)')
            [CompletionResult]::new('--limit', '--limit', [CompletionResultType]::ParameterName, 'Events to show per page, 1-1000 (default 100); prints the --since value to continue from')
            [CompletionResult]::new('--type', '--type', [CompletionResultType]::ParameterName, 'Comma-separated event types, e.g. flight.released,flight.cancelled')
            [CompletionResult]::new('--follow', '--follow', [CompletionResultType]::ParameterName, 'Keep showing new events as they happen until interrupted (Ctrl-C): pushed by the hub''s event stream, or polled from a hub without one')
            [CompletionResult]::new('--poll', '--poll', [CompletionResultType]::ParameterName, 'With --follow: poll instead of using the event stream')
            [CompletionResult]::new('--interval', '--interval', [CompletionResultType]::ParameterName, 'Seconds between polls while following without the stream, and between attempts to reconnect it (default 5)')
            [CompletionResult]::new('--json', '--json', [CompletionResultType]::ParameterName, 'Output raw JSON instead of formatted tables')
            [CompletionResult]::new('-h', '-h', [CompletionResultType]::ParameterName, 'Print help')
            [CompletionResult]::new('--help', '--help', [CompletionResultType]::ParameterName, 'Print help')
            break
        }
        'kelvra;evidence' {
            [CompletionResult]::new('--json', '--json', [CompletionResultType]::ParameterName, 'Output raw JSON instead of formatted tables')
            [CompletionResult]::new('-h', '-h', [CompletionResultType]::ParameterName, 'Print help')
            [CompletionResult]::new('--help', '--help', [CompletionResultType]::ParameterName, 'Print help')
            [CompletionResult]::new('list', 'list', [CompletionResultType]::ParameterValue, 'List the evidence, oldest first: exceptions detected and acknowledged, status changes, stored OFPs')
            [CompletionResult]::new('verify', 'verify', [CompletionResultType]::ParameterValue, 'Check the whole evidence chain for tampering; exits with an error when it fails')
            [CompletionResult]::new('export', 'export', [CompletionResultType]::ParameterValue, 'Write one flight''s evidence as JSON lines, closed by the chain head and the chain''s verification')
            [CompletionResult]::new('hold', 'hold', [CompletionResultType]::ParameterValue, 'Keep a flight''s originals and evidence whatever your retention (after an incident); without --reason, show whether the flight is on hold')
            [CompletionResult]::new('release', 'release', [CompletionResultType]::ParameterValue, 'Release a flight''s hold: your retention applies to it again')
            [CompletionResult]::new('help', 'help', [CompletionResultType]::ParameterValue, 'Print this message or the help of the given subcommand(s)')
            break
        }
        'kelvra;evidence;list' {
            [CompletionResult]::new('--flight', '--flight', [CompletionResultType]::ParameterName, 'Only this canonical flight (a UUID, as the `canonical` command and the exception board show it)')
            [CompletionResult]::new('--halvo-id', '--halvo-id', [CompletionResultType]::ParameterName, 'Only this HALVO flight id')
            [CompletionResult]::new('--exception', '--exception', [CompletionResultType]::ParameterName, 'Only the history of this exception (its id)')
            [CompletionResult]::new('--type', '--type', [CompletionResultType]::ParameterName, 'Comma-separated event types, e.g. exception.acknowledged,exception.resurfaced')
            [CompletionResult]::new('--from', '--from', [CompletionResultType]::ParameterName, 'Only links recorded at or after this UTC time (ISO 8601)')
            [CompletionResult]::new('--to', '--to', [CompletionResultType]::ParameterName, 'Only links recorded before this UTC time (ISO 8601)')
            [CompletionResult]::new('--since', '--since', [CompletionResultType]::ParameterName, 'Only links with a seq greater than this cursor (default: from the start)')
            [CompletionResult]::new('--limit', '--limit', [CompletionResultType]::ParameterName, 'Links per page, 1-500 (default 100)')
            [CompletionResult]::new('--all', '--all', [CompletionResultType]::ParameterName, 'Read every page, not just the first')
            [CompletionResult]::new('--json', '--json', [CompletionResultType]::ParameterName, 'Output raw JSON instead of formatted tables')
            [CompletionResult]::new('-h', '-h', [CompletionResultType]::ParameterName, 'Print help')
            [CompletionResult]::new('--help', '--help', [CompletionResultType]::ParameterName, 'Print help')
            break
        }
        'kelvra;evidence;verify' {
            [CompletionResult]::new('--anchors', '--anchors', [CompletionResultType]::ParameterName, 'Also compare an anchor file (a copy of the server''s EVIDENCE_ANCHOR_FILE) with the chain: a link that is missing or has another hash means the chain was rewritten after it was anchored')
            [CompletionResult]::new('--json', '--json', [CompletionResultType]::ParameterName, 'Output raw JSON instead of formatted tables')
            [CompletionResult]::new('-h', '-h', [CompletionResultType]::ParameterName, 'Print help')
            [CompletionResult]::new('--help', '--help', [CompletionResultType]::ParameterName, 'Print help')
            break
        }
        'kelvra;evidence;export' {
            [CompletionResult]::new('--flight', '--flight', [CompletionResultType]::ParameterName, 'The canonical flight to export')
            [CompletionResult]::new('--out', '--out', [CompletionResultType]::ParameterName, 'Write to this file instead of the terminal')
            [CompletionResult]::new('--json', '--json', [CompletionResultType]::ParameterName, 'Output raw JSON instead of formatted tables')
            [CompletionResult]::new('-h', '-h', [CompletionResultType]::ParameterName, 'Print help')
            [CompletionResult]::new('--help', '--help', [CompletionResultType]::ParameterName, 'Print help')
            break
        }
        'kelvra;evidence;hold' {
            [CompletionResult]::new('--reason', '--reason', [CompletionResultType]::ParameterName, 'Why it is kept, for example the incident report''s reference; sets or replaces the hold')
            [CompletionResult]::new('--by', '--by', [CompletionResultType]::ParameterName, 'Who sets it (recorded as the claimed name; not proof of identity)')
            [CompletionResult]::new('--json', '--json', [CompletionResultType]::ParameterName, 'Output raw JSON instead of formatted tables')
            [CompletionResult]::new('-h', '-h', [CompletionResultType]::ParameterName, 'Print help')
            [CompletionResult]::new('--help', '--help', [CompletionResultType]::ParameterName, 'Print help')
            break
        }
        'kelvra;evidence;release' {
            [CompletionResult]::new('--by', '--by', [CompletionResultType]::ParameterName, 'Who releases it (recorded as the claimed name; not proof of identity)')
            [CompletionResult]::new('--json', '--json', [CompletionResultType]::ParameterName, 'Output raw JSON instead of formatted tables')
            [CompletionResult]::new('-h', '-h', [CompletionResultType]::ParameterName, 'Print help')
            [CompletionResult]::new('--help', '--help', [CompletionResultType]::ParameterName, 'Print help')
            break
        }
        'kelvra;notes' {
            [CompletionResult]::new('--json', '--json', [CompletionResultType]::ParameterName, 'Output raw JSON instead of formatted tables')
            [CompletionResult]::new('-h', '-h', [CompletionResultType]::ParameterName, 'Print help')
            [CompletionResult]::new('--help', '--help', [CompletionResultType]::ParameterName, 'Print help')
            [CompletionResult]::new('list', 'list', [CompletionResultType]::ParameterValue, 'List handover notes for a flight, newest first')
            [CompletionResult]::new('add', 'add', [CompletionResultType]::ParameterValue, 'Add a handover note to a flight')
            [CompletionResult]::new('help', 'help', [CompletionResultType]::ParameterValue, 'Print this message or the help of the given subcommand(s)')
            break
        }
        'kelvra;notes;list' {
            [CompletionResult]::new('--json', '--json', [CompletionResultType]::ParameterName, 'Output raw JSON instead of formatted tables')
            [CompletionResult]::new('-h', '-h', [CompletionResultType]::ParameterName, 'Print help')
            [CompletionResult]::new('--help', '--help', [CompletionResultType]::ParameterName, 'Print help')
            break
        }
        'kelvra;notes;add' {
            [CompletionResult]::new('--author', '--author', [CompletionResultType]::ParameterName, 'Defaults to the active profile name')
            [CompletionResult]::new('--json', '--json', [CompletionResultType]::ParameterName, 'Output raw JSON instead of formatted tables')
            [CompletionResult]::new('-h', '-h', [CompletionResultType]::ParameterName, 'Print help')
            [CompletionResult]::new('--help', '--help', [CompletionResultType]::ParameterName, 'Print help')
            break
        }
        'kelvra;analytics' {
            [CompletionResult]::new('--json', '--json', [CompletionResultType]::ParameterName, 'Output raw JSON instead of formatted tables')
            [CompletionResult]::new('-h', '-h', [CompletionResultType]::ParameterName, 'Print help')
            [CompletionResult]::new('--help', '--help', [CompletionResultType]::ParameterName, 'Print help')
            [CompletionResult]::new('fuel', 'fuel', [CompletionResultType]::ParameterValue, 'Fuel burn analytics: route averages, FIR costs, and actual vs planned comparison')
            [CompletionResult]::new('delays', 'delays', [CompletionResultType]::ParameterValue, 'IATA delay code frequency and total delay minutes across submitted post-flight data')
            [CompletionResult]::new('routes', 'routes', [CompletionResultType]::ParameterValue, 'Top routes by flight count with average fuel and delay aggregates')
            [CompletionResult]::new('tui', 'tui', [CompletionResultType]::ParameterValue, 'Interactive TUI dashboard — horizontal bar charts for fuel, delays, and routes')
            [CompletionResult]::new('help', 'help', [CompletionResultType]::ParameterValue, 'Print this message or the help of the given subcommand(s)')
            break
        }
        'kelvra;analytics;fuel' {
            [CompletionResult]::new('--from', '--from', [CompletionResultType]::ParameterName, 'Start of the STD window (ISO 8601 UTC). Example: 2026-01-01T00:00:00Z')
            [CompletionResult]::new('--to', '--to', [CompletionResultType]::ParameterName, 'End of the STD window (ISO 8601 UTC). Example: 2026-12-31T23:59:59Z')
            [CompletionResult]::new('--dep', '--dep', [CompletionResultType]::ParameterName, 'Filter by ICAO departure airport (optional). Example: OMAA')
            [CompletionResult]::new('--dest', '--dest', [CompletionResultType]::ParameterName, 'Filter by ICAO destination airport (optional). Example: VTBS')
            [CompletionResult]::new('--top', '--top', [CompletionResultType]::ParameterName, 'Maximum number of rows to display per table section (default: 50)')
            [CompletionResult]::new('--aircraft', '--aircraft', [CompletionResultType]::ParameterName, 'Filter by aircraft registration (optional). Example: Q7Z123')
            [CompletionResult]::new('--json', '--json', [CompletionResultType]::ParameterName, 'Output raw JSON instead of formatted tables')
            [CompletionResult]::new('-h', '-h', [CompletionResultType]::ParameterName, 'Print help')
            [CompletionResult]::new('--help', '--help', [CompletionResultType]::ParameterName, 'Print help')
            break
        }
        'kelvra;analytics;delays' {
            [CompletionResult]::new('--from', '--from', [CompletionResultType]::ParameterName, 'Start of the STD window (ISO 8601 UTC). Example: 2026-01-01T00:00:00Z')
            [CompletionResult]::new('--to', '--to', [CompletionResultType]::ParameterName, 'End of the STD window (ISO 8601 UTC). Example: 2026-12-31T23:59:59Z')
            [CompletionResult]::new('--dep', '--dep', [CompletionResultType]::ParameterName, 'Filter by ICAO departure airport (optional). Example: OMAA')
            [CompletionResult]::new('--dest', '--dest', [CompletionResultType]::ParameterName, 'Filter by ICAO destination airport (optional). Example: VTBS')
            [CompletionResult]::new('--top', '--top', [CompletionResultType]::ParameterName, 'Maximum number of rows to display per table section (default: 50)')
            [CompletionResult]::new('--json', '--json', [CompletionResultType]::ParameterName, 'Output raw JSON instead of formatted tables')
            [CompletionResult]::new('-h', '-h', [CompletionResultType]::ParameterName, 'Print help')
            [CompletionResult]::new('--help', '--help', [CompletionResultType]::ParameterName, 'Print help')
            break
        }
        'kelvra;analytics;routes' {
            [CompletionResult]::new('--from', '--from', [CompletionResultType]::ParameterName, 'Start of the STD window (ISO 8601 UTC). Example: 2026-01-01T00:00:00Z')
            [CompletionResult]::new('--to', '--to', [CompletionResultType]::ParameterName, 'End of the STD window (ISO 8601 UTC). Example: 2026-12-31T23:59:59Z')
            [CompletionResult]::new('--dep', '--dep', [CompletionResultType]::ParameterName, 'Filter by ICAO departure airport (optional). Example: OMAA')
            [CompletionResult]::new('--dest', '--dest', [CompletionResultType]::ParameterName, 'Filter by ICAO destination airport (optional). Example: VTBS')
            [CompletionResult]::new('--top', '--top', [CompletionResultType]::ParameterName, 'Maximum number of rows to display per table section (default: 50)')
            [CompletionResult]::new('--json', '--json', [CompletionResultType]::ParameterName, 'Output raw JSON instead of formatted tables')
            [CompletionResult]::new('-h', '-h', [CompletionResultType]::ParameterName, 'Print help')
            [CompletionResult]::new('--help', '--help', [CompletionResultType]::ParameterName, 'Print help')
            break
        }
        'kelvra;analytics;tui' {
            [CompletionResult]::new('--from', '--from', [CompletionResultType]::ParameterName, 'Start of the STD window (ISO 8601 UTC, defaults to 30 days ago)')
            [CompletionResult]::new('--to', '--to', [CompletionResultType]::ParameterName, 'End of the STD window (ISO 8601 UTC, defaults to now)')
            [CompletionResult]::new('--json', '--json', [CompletionResultType]::ParameterName, 'Output raw JSON instead of formatted tables')
            [CompletionResult]::new('-h', '-h', [CompletionResultType]::ParameterName, 'Print help')
            [CompletionResult]::new('--help', '--help', [CompletionResultType]::ParameterName, 'Print help')
            break
        }
        'kelvra;canonical' {
            [CompletionResult]::new('--json', '--json', [CompletionResultType]::ParameterName, 'Output raw JSON instead of formatted tables')
            [CompletionResult]::new('-h', '-h', [CompletionResultType]::ParameterName, 'Print help')
            [CompletionResult]::new('--help', '--help', [CompletionResultType]::ParameterName, 'Print help')
            [CompletionResult]::new('list', 'list', [CompletionResultType]::ParameterValue, 'List canonical flights (source-agnostic, populated by sync)')
            [CompletionResult]::new('flight', 'flight', [CompletionResultType]::ParameterValue, 'Show full canonical flight detail by UUID')
            [CompletionResult]::new('phase', 'phase', [CompletionResultType]::ParameterValue, 'Poll the current phase of a canonical flight')
            [CompletionResult]::new('route', 'route', [CompletionResultType]::ParameterValue, 'Show the ordered route waypoints from the cached OFP')
            [CompletionResult]::new('notams', 'notams', [CompletionResultType]::ParameterValue, 'Show NOTAMs linked to the pre-flight briefing for a flight')
            [CompletionResult]::new('help', 'help', [CompletionResultType]::ParameterValue, 'Print this message or the help of the given subcommand(s)')
            break
        }
        'kelvra;canonical;list' {
            [CompletionResult]::new('--from', '--from', [CompletionResultType]::ParameterName, 'Start of the STD window (ISO 8601 UTC). Example: 2026-06-11T00:00:00Z')
            [CompletionResult]::new('--to', '--to', [CompletionResultType]::ParameterName, 'End of the STD window (ISO 8601 UTC). Example: 2026-06-14T23:59:59Z')
            [CompletionResult]::new('--dep', '--dep', [CompletionResultType]::ParameterName, 'Filter by ICAO departure airport')
            [CompletionResult]::new('--dest', '--dest', [CompletionResultType]::ParameterName, 'Filter by ICAO destination airport')
            [CompletionResult]::new('--phase', '--phase', [CompletionResultType]::ParameterName, 'Filter by phase: scheduled | pre_flight | airborne | landed | completed | cancelled')
            [CompletionResult]::new('--page', '--page', [CompletionResultType]::ParameterName, 'Page number (default: 1)')
            [CompletionResult]::new('--per-page', '--per-page', [CompletionResultType]::ParameterName, 'Results per page (default: 50, max: 200)')
            [CompletionResult]::new('--json', '--json', [CompletionResultType]::ParameterName, 'Output raw JSON instead of formatted tables')
            [CompletionResult]::new('-h', '-h', [CompletionResultType]::ParameterName, 'Print help')
            [CompletionResult]::new('--help', '--help', [CompletionResultType]::ParameterName, 'Print help')
            break
        }
        'kelvra;canonical;flight' {
            [CompletionResult]::new('--json', '--json', [CompletionResultType]::ParameterName, 'Output raw JSON instead of formatted tables')
            [CompletionResult]::new('-h', '-h', [CompletionResultType]::ParameterName, 'Print help')
            [CompletionResult]::new('--help', '--help', [CompletionResultType]::ParameterName, 'Print help')
            break
        }
        'kelvra;canonical;phase' {
            [CompletionResult]::new('--json', '--json', [CompletionResultType]::ParameterName, 'Output raw JSON instead of formatted tables')
            [CompletionResult]::new('-h', '-h', [CompletionResultType]::ParameterName, 'Print help')
            [CompletionResult]::new('--help', '--help', [CompletionResultType]::ParameterName, 'Print help')
            break
        }
        'kelvra;canonical;route' {
            [CompletionResult]::new('--json', '--json', [CompletionResultType]::ParameterName, 'Output raw JSON instead of formatted tables')
            [CompletionResult]::new('-h', '-h', [CompletionResultType]::ParameterName, 'Print help')
            [CompletionResult]::new('--help', '--help', [CompletionResultType]::ParameterName, 'Print help')
            break
        }
        'kelvra;canonical;notams' {
            [CompletionResult]::new('--json', '--json', [CompletionResultType]::ParameterName, 'Output raw JSON instead of formatted tables')
            [CompletionResult]::new('-h', '-h', [CompletionResultType]::ParameterName, 'Print help')
            [CompletionResult]::new('--help', '--help', [CompletionResultType]::ParameterName, 'Print help')
            break
        }
        'kelvra;airport' {
            [CompletionResult]::new('--json', '--json', [CompletionResultType]::ParameterName, 'Output raw JSON instead of formatted tables')
            [CompletionResult]::new('-h', '-h', [CompletionResultType]::ParameterName, 'Print help')
            [CompletionResult]::new('--help', '--help', [CompletionResultType]::ParameterName, 'Print help')
            break
        }
        'kelvra;mcp' {
            [CompletionResult]::new('--profile', '--profile', [CompletionResultType]::ParameterName, 'The saved profile to serve, for this run only (default: the active profile). Give the assistant a profile of its own, with a key that has only the read scope')
            [CompletionResult]::new('--verbose', '--verbose', [CompletionResultType]::ParameterName, 'Log each request (method, tool, outcome, duration) to stderr, never the answers')
            [CompletionResult]::new('--print-config', '--print-config', [CompletionResultType]::ParameterName, 'Print the entry for the assistant''s configuration instead of serving: this `kelvra` with `mcp --profile NAME` (needs --profile)')
            [CompletionResult]::new('--client', '--client', [CompletionResultType]::ParameterName, 'The client --print-config writes for (default: both)')
            [CompletionResult]::new('--json', '--json', [CompletionResultType]::ParameterName, 'Output raw JSON instead of formatted tables')
            [CompletionResult]::new('-h', '-h', [CompletionResultType]::ParameterName, 'Print help')
            [CompletionResult]::new('--help', '--help', [CompletionResultType]::ParameterName, 'Print help')
            break
        }
        'kelvra;admin' {
            [CompletionResult]::new('--admin-secret', '--admin-secret', [CompletionResultType]::ParameterName, 'Admin secret — overrides KELVRA_ADMIN_SECRET env var')
            [CompletionResult]::new('--json', '--json', [CompletionResultType]::ParameterName, 'Output raw JSON instead of formatted tables')
            [CompletionResult]::new('-h', '-h', [CompletionResultType]::ParameterName, 'Print help')
            [CompletionResult]::new('--help', '--help', [CompletionResultType]::ParameterName, 'Print help')
            [CompletionResult]::new('list', 'list', [CompletionResultType]::ParameterValue, 'List all tenants')
            [CompletionResult]::new('create-tenant', 'create-tenant', [CompletionResultType]::ParameterValue, 'Create a new tenant with its own HALVO credentials, or a sandbox tenant without any (--sandbox)')
            [CompletionResult]::new('issue-key', 'issue-key', [CompletionResultType]::ParameterValue, 'Issue an API key for a tenant (shown once — store it securely)')
            [CompletionResult]::new('revoke-key', 'revoke-key', [CompletionResultType]::ParameterValue, 'Revoke an API key by its UUID')
            [CompletionResult]::new('usage', 'usage', [CompletionResultType]::ParameterValue, 'Show a tenant''s requests per API key: how many, and how many ended in an error, a rate-limit refusal or not at all')
            [CompletionResult]::new('remove-tenant', 'remove-tenant', [CompletionResultType]::ParameterValue, 'Delete a tenant and all associated data (keys, flights, profiles)')
            [CompletionResult]::new('set-retention', 'set-retention', [CompletionResultType]::ParameterValue, 'Set how many days after a flight a tenant''s originals and evidence content are kept (92 or more), or keep them for good')
            [CompletionResult]::new('sources', 'sources', [CompletionResultType]::ParameterValue, 'A tenant''s sources (HALVO, Tirna): list, add, change, remove, check the connection')
            [CompletionResult]::new('help', 'help', [CompletionResultType]::ParameterValue, 'Print this message or the help of the given subcommand(s)')
            break
        }
        'kelvra;admin;list' {
            [CompletionResult]::new('--json', '--json', [CompletionResultType]::ParameterName, 'Output raw JSON instead of formatted tables')
            [CompletionResult]::new('--admin-secret', '--admin-secret', [CompletionResultType]::ParameterName, 'Admin secret — overrides KELVRA_ADMIN_SECRET env var')
            [CompletionResult]::new('-h', '-h', [CompletionResultType]::ParameterName, 'Print help')
            [CompletionResult]::new('--help', '--help', [CompletionResultType]::ParameterName, 'Print help')
            break
        }
        'kelvra;admin;create-tenant' {
            [CompletionResult]::new('--name', '--name', [CompletionResultType]::ParameterName, '--name')
            [CompletionResult]::new('--sandbox', '--sandbox', [CompletionResultType]::ParameterName, 'A tenant to try the API on: no HALVO credentials, the hub''s own mock HALVO and mock Tirna flights')
            [CompletionResult]::new('--halvo-base-url', '--halvo-base-url', [CompletionResultType]::ParameterName, 'Override the default HALVO endpoint URL for this tenant')
            [CompletionResult]::new('--halvo-partner-user', '--halvo-partner-user', [CompletionResultType]::ParameterName, '--halvo-partner-user')
            [CompletionResult]::new('--halvo-partner-password', '--halvo-partner-password', [CompletionResultType]::ParameterName, '--halvo-partner-password')
            [CompletionResult]::new('--halvo-customer-user', '--halvo-customer-user', [CompletionResultType]::ParameterName, '--halvo-customer-user')
            [CompletionResult]::new('--halvo-customer-password', '--halvo-customer-password', [CompletionResultType]::ParameterName, '--halvo-customer-password')
            [CompletionResult]::new('--json', '--json', [CompletionResultType]::ParameterName, 'Output raw JSON instead of formatted tables')
            [CompletionResult]::new('--admin-secret', '--admin-secret', [CompletionResultType]::ParameterName, 'Admin secret — overrides KELVRA_ADMIN_SECRET env var')
            [CompletionResult]::new('-h', '-h', [CompletionResultType]::ParameterName, 'Print help')
            [CompletionResult]::new('--help', '--help', [CompletionResultType]::ParameterName, 'Print help')
            break
        }
        'kelvra;admin;issue-key' {
            [CompletionResult]::new('--label', '--label', [CompletionResultType]::ParameterName, 'Who or what uses the key (e.g. "B. Tallis", "efb-app-production"); required when the key can write, because acknowledgements are recorded under it - issue one key per dispatcher')
            [CompletionResult]::new('--scopes', '--scopes', [CompletionResultType]::ParameterName, 'What the key may do, comma-separated: read, write, webhooks (default: all three)')
            [CompletionResult]::new('--expires-at', '--expires-at', [CompletionResultType]::ParameterName, 'When the key stops working, e.g. 2027-01-31T00:00:00Z (default: never)')
            [CompletionResult]::new('--json', '--json', [CompletionResultType]::ParameterName, 'Output raw JSON instead of formatted tables')
            [CompletionResult]::new('--admin-secret', '--admin-secret', [CompletionResultType]::ParameterName, 'Admin secret — overrides KELVRA_ADMIN_SECRET env var')
            [CompletionResult]::new('-h', '-h', [CompletionResultType]::ParameterName, 'Print help')
            [CompletionResult]::new('--help', '--help', [CompletionResultType]::ParameterName, 'Print help')
            break
        }
        'kelvra;admin;revoke-key' {
            [CompletionResult]::new('--json', '--json', [CompletionResultType]::ParameterName, 'Output raw JSON instead of formatted tables')
            [CompletionResult]::new('--admin-secret', '--admin-secret', [CompletionResultType]::ParameterName, 'Admin secret — overrides KELVRA_ADMIN_SECRET env var')
            [CompletionResult]::new('-h', '-h', [CompletionResultType]::ParameterName, 'Print help')
            [CompletionResult]::new('--help', '--help', [CompletionResultType]::ParameterName, 'Print help')
            break
        }
        'kelvra;admin;usage' {
            [CompletionResult]::new('--from', '--from', [CompletionResultType]::ParameterName, 'First UTC day, YYYY-MM-DD (default: 29 days before --to)')
            [CompletionResult]::new('--to', '--to', [CompletionResultType]::ParameterName, 'Last UTC day, included, YYYY-MM-DD (default: today)')
            [CompletionResult]::new('--json', '--json', [CompletionResultType]::ParameterName, 'Output raw JSON instead of formatted tables')
            [CompletionResult]::new('--admin-secret', '--admin-secret', [CompletionResultType]::ParameterName, 'Admin secret — overrides KELVRA_ADMIN_SECRET env var')
            [CompletionResult]::new('-h', '-h', [CompletionResultType]::ParameterName, 'Print help')
            [CompletionResult]::new('--help', '--help', [CompletionResultType]::ParameterName, 'Print help')
            break
        }
        'kelvra;admin;remove-tenant' {
            [CompletionResult]::new('--json', '--json', [CompletionResultType]::ParameterName, 'Output raw JSON instead of formatted tables')
            [CompletionResult]::new('--admin-secret', '--admin-secret', [CompletionResultType]::ParameterName, 'Admin secret — overrides KELVRA_ADMIN_SECRET env var')
            [CompletionResult]::new('-h', '-h', [CompletionResultType]::ParameterName, 'Print help')
            [CompletionResult]::new('--help', '--help', [CompletionResultType]::ParameterName, 'Print help')
            break
        }
        'kelvra;admin;set-retention' {
            [CompletionResult]::new('--days', '--days', [CompletionResultType]::ParameterName, 'Days after the flight, at least 92 (EASA ORO.MLR.115: three months)')
            [CompletionResult]::new('--keep', '--keep', [CompletionResultType]::ParameterName, 'Keep everything for good (the default for every tenant)')
            [CompletionResult]::new('--json', '--json', [CompletionResultType]::ParameterName, 'Output raw JSON instead of formatted tables')
            [CompletionResult]::new('--admin-secret', '--admin-secret', [CompletionResultType]::ParameterName, 'Admin secret — overrides KELVRA_ADMIN_SECRET env var')
            [CompletionResult]::new('-h', '-h', [CompletionResultType]::ParameterName, 'Print help')
            [CompletionResult]::new('--help', '--help', [CompletionResultType]::ParameterName, 'Print help')
            break
        }
        'kelvra;admin;sources' {
            [CompletionResult]::new('--json', '--json', [CompletionResultType]::ParameterName, 'Output raw JSON instead of formatted tables')
            [CompletionResult]::new('--admin-secret', '--admin-secret', [CompletionResultType]::ParameterName, 'Admin secret — overrides KELVRA_ADMIN_SECRET env var')
            [CompletionResult]::new('-h', '-h', [CompletionResultType]::ParameterName, 'Print help')
            [CompletionResult]::new('--help', '--help', [CompletionResultType]::ParameterName, 'Print help')
            [CompletionResult]::new('list', 'list', [CompletionResultType]::ParameterValue, 'List a tenant''s sources: mode, enabled, priority, whether credentials are stored, last sync, settings')
            [CompletionResult]::new('add', 'add', [CompletionResultType]::ParameterValue, 'Add a source. With --partner-user and --customer-user a live HALVO account (its passwords are asked for); without, a Tirna source or a sandbox tenant''s mock')
            [CompletionResult]::new('set', 'set', [CompletionResultType]::ParameterValue, 'Change a source: only the fields given. The tenant''s next request uses the change, no restart needed')
            [CompletionResult]::new('remove', 'remove', [CompletionResultType]::ParameterValue, 'Remove a source''s configuration, credentials and sync state; its flights, documents and evidence stay')
            [CompletionResult]::new('check', 'check', [CompletionResultType]::ParameterValue, 'Let the hub log in to the source with the stored credentials (after changing them); exits 1 on failure')
            [CompletionResult]::new('help', 'help', [CompletionResultType]::ParameterValue, 'Print this message or the help of the given subcommand(s)')
            break
        }
        'kelvra;admin;sources;list' {
            [CompletionResult]::new('--json', '--json', [CompletionResultType]::ParameterName, 'Output raw JSON instead of formatted tables')
            [CompletionResult]::new('--admin-secret', '--admin-secret', [CompletionResultType]::ParameterName, 'Admin secret — overrides KELVRA_ADMIN_SECRET env var')
            [CompletionResult]::new('-h', '-h', [CompletionResultType]::ParameterName, 'Print help')
            [CompletionResult]::new('--help', '--help', [CompletionResultType]::ParameterName, 'Print help')
            break
        }
        'kelvra;admin;sources;add' {
            [CompletionResult]::new('--base-url', '--base-url', [CompletionResultType]::ParameterName, 'The HALVO service URL (https://); default: the server''s HALVO_BASE_URL')
            [CompletionResult]::new('--partner-user', '--partner-user', [CompletionResultType]::ParameterName, '--partner-user')
            [CompletionResult]::new('--customer-user', '--customer-user', [CompletionResultType]::ParameterName, '--customer-user')
            [CompletionResult]::new('--priority', '--priority', [CompletionResultType]::ParameterName, 'Lower first, when two sources could answer (0 to 1000; default 100 for HALVO, 50 for Tirna)')
            [CompletionResult]::new('--disabled', '--disabled', [CompletionResultType]::ParameterName, 'Add it switched off: neither synced nor used until `set --enable`')
            [CompletionResult]::new('--json', '--json', [CompletionResultType]::ParameterName, 'Output raw JSON instead of formatted tables')
            [CompletionResult]::new('--admin-secret', '--admin-secret', [CompletionResultType]::ParameterName, 'Admin secret — overrides KELVRA_ADMIN_SECRET env var')
            [CompletionResult]::new('-h', '-h', [CompletionResultType]::ParameterName, 'Print help')
            [CompletionResult]::new('--help', '--help', [CompletionResultType]::ParameterName, 'Print help')
            break
        }
        'kelvra;admin;sources;set' {
            [CompletionResult]::new('--base-url', '--base-url', [CompletionResultType]::ParameterName, 'The HALVO service URL; "" for the server''s default')
            [CompletionResult]::new('--partner-user', '--partner-user', [CompletionResultType]::ParameterName, '--partner-user')
            [CompletionResult]::new('--customer-user', '--customer-user', [CompletionResultType]::ParameterName, '--customer-user')
            [CompletionResult]::new('--passwords', '--passwords', [CompletionResultType]::ParameterName, 'Replace both HALVO passwords (asked for, or from the KELVRA_SOURCE_PASSWORD_* variables)')
            [CompletionResult]::new('--priority', '--priority', [CompletionResultType]::ParameterName, 'Lower first (0 to 1000)')
            [CompletionResult]::new('--enable', '--enable', [CompletionResultType]::ParameterName, 'Switch the source on')
            [CompletionResult]::new('--disable', '--disable', [CompletionResultType]::ParameterName, 'Switch the source off: neither synced nor used to answer requests')
            [CompletionResult]::new('--json', '--json', [CompletionResultType]::ParameterName, 'Output raw JSON instead of formatted tables')
            [CompletionResult]::new('--admin-secret', '--admin-secret', [CompletionResultType]::ParameterName, 'Admin secret — overrides KELVRA_ADMIN_SECRET env var')
            [CompletionResult]::new('-h', '-h', [CompletionResultType]::ParameterName, 'Print help')
            [CompletionResult]::new('--help', '--help', [CompletionResultType]::ParameterName, 'Print help')
            break
        }
        'kelvra;admin;sources;remove' {
            [CompletionResult]::new('--json', '--json', [CompletionResultType]::ParameterName, 'Output raw JSON instead of formatted tables')
            [CompletionResult]::new('--admin-secret', '--admin-secret', [CompletionResultType]::ParameterName, 'Admin secret — overrides KELVRA_ADMIN_SECRET env var')
            [CompletionResult]::new('-h', '-h', [CompletionResultType]::ParameterName, 'Print help')
            [CompletionResult]::new('--help', '--help', [CompletionResultType]::ParameterName, 'Print help')
            break
        }
        'kelvra;admin;sources;check' {
            [CompletionResult]::new('--json', '--json', [CompletionResultType]::ParameterName, 'Output raw JSON instead of formatted tables')
            [CompletionResult]::new('--admin-secret', '--admin-secret', [CompletionResultType]::ParameterName, 'Admin secret — overrides KELVRA_ADMIN_SECRET env var')
            [CompletionResult]::new('-h', '-h', [CompletionResultType]::ParameterName, 'Print help')
            [CompletionResult]::new('--help', '--help', [CompletionResultType]::ParameterName, 'Print help')
            break
        }
        'kelvra;completions' {
            [CompletionResult]::new('--json', '--json', [CompletionResultType]::ParameterName, 'Output raw JSON instead of formatted tables')
            [CompletionResult]::new('-h', '-h', [CompletionResultType]::ParameterName, 'Print help')
            [CompletionResult]::new('--help', '--help', [CompletionResultType]::ParameterName, 'Print help')
            [CompletionResult]::new('bash', 'bash', [CompletionResultType]::ParameterValue, 'bash')
            [CompletionResult]::new('elvish', 'elvish', [CompletionResultType]::ParameterValue, 'elvish')
            [CompletionResult]::new('fish', 'fish', [CompletionResultType]::ParameterValue, 'fish')
            [CompletionResult]::new('powershell', 'powershell', [CompletionResultType]::ParameterValue, 'powershell')
            [CompletionResult]::new('zsh', 'zsh', [CompletionResultType]::ParameterValue, 'zsh')
            break
        }
        'kelvra;man' {
            [CompletionResult]::new('--out-dir', '--out-dir', [CompletionResultType]::ParameterName, 'Write kelvra.1, kelvra-flights.1, ... into this folder instead of printing kelvra.1')
            [CompletionResult]::new('--json', '--json', [CompletionResultType]::ParameterName, 'Output raw JSON instead of formatted tables')
            [CompletionResult]::new('-h', '-h', [CompletionResultType]::ParameterName, 'Print help')
            [CompletionResult]::new('--help', '--help', [CompletionResultType]::ParameterName, 'Print help')
            break
        }
    })

    $completions.Where{ $_.CompletionText -like "$wordToComplete*" } |
        Sort-Object -Property ListItemText
}
