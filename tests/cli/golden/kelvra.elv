use builtin;
use str;

set edit:completion:arg-completer[kelvra] = {|@words|
    fn spaces {|n|
        builtin:repeat $n ' ' | str:join ''
    }
    fn cand {|text desc|
        edit:complex-candidate $text &display=$text' '(spaces (- 14 (wcswidth $text)))$desc
    }
    var command = 'kelvra'
    for word $words[1..-1] {
        if (str:has-prefix $word '-') {
            break
        }
        set command = $command';'$word
    }
    var completions = [
        &'kelvra'= {
            cand --json 'Output raw JSON instead of formatted tables'
            cand -h 'Print help'
            cand --help 'Print help'
            cand -V 'Print version'
            cand --version 'Print version'
            cand login 'Check the hub''s connection to each of the tenant''s sources (HALVO, Tirna, ...)'
            cand flights 'List the hub''s flights in a departure time window — use `flight <id>` for full detail on one flight'
            cand search 'Search HALVO live by airline flight number (e.g. ZZ123), also beyond the hub''s sync window'
            cand history 'Query the cached flight history with status tracking'
            cand status 'Show a flight''s plan status and its history'
            cand flight 'Show the operational flight plan of one flight'
            cand atc 'Print the ICAO ATC flight plan item by item'
            cand weather 'TAF and METAR for a flight''s airports and the FIRs along its route (live from the source)'
            cand sigmets 'Current SIGMET/AIRMET messages for one or more FIRs, e.g. `sigmets EGTT,EDGG`'
            cand refresh 'Ask the flight''s planning system to recompute its plan'
            cand exceptions 'Dispatcher exception board (recalculated/unreleased OFPs, fuel-plan deltas, NOTAM closures)'
            cand package 'Check whether a flight''s EFF package may be built, build it, list and download its packages'
            cand wb 'Show a flight''s weight and balance'
            cand eff 'Build the flight''s EFF package and save it (an .eff, ARINC 633)'
            cand tui 'Interactive TUI — flight list with OFP/ATC detail panel (defaults to today)'
            cand setup 'Set up a new tenant interactively — create, issue key, add profile, activate'
            cand profile 'Manage named profiles (stored in ~/.config/kelvra/profiles.toml)'
            cand notams 'Fetch active NOTAMs for airports or FIRs'
            cand webhooks 'Manage this tenant''s webhooks (list, add, remove)'
            cand events 'Read stored webhook events from a cursor; --follow keeps polling for new ones'
            cand evidence 'What changed and who acknowledged what: the append-only evidence log'
            cand notes 'Shift-handover notes on a flight'
            cand analytics 'Fuel, delay, and route analytics from the data hub'
            cand canonical 'Canonical (source-agnostic) flight data from the data hub'
            cand airport 'Get airport reference metadata by ICAO code'
            cand mcp 'Serve the hub to an AI assistant (Claude Desktop, Claude Code, any MCP client): an MCP server on stdin/stdout with read-only tools'
            cand admin 'Tenant and API key management (requires admin secret)'
            cand completions 'Print the shell completion script, e.g. `kelvra completions zsh > ~/.zfunc/_kelvra`'
            cand man 'Print the manual page (roff), or write one page per command into a folder'
            cand help 'Print this message or the help of the given subcommand(s)'
        }
        &'kelvra;login'= {
            cand --json 'Output raw JSON instead of formatted tables'
            cand -h 'Print help'
            cand --help 'Print help'
        }
        &'kelvra;flights'= {
            cand --from ''
            cand --to ''
            cand --json 'Output raw JSON instead of formatted tables'
            cand -h 'Print help'
            cand --help 'Print help'
        }
        &'kelvra;search'= {
            cand --json 'Output raw JSON instead of formatted tables'
            cand -h 'Print help'
            cand --help 'Print help'
        }
        &'kelvra;history'= {
            cand --from ''
            cand --to ''
            cand --status 'Filter by status: planned | released | modified | recalculated'
            cand --dep 'Filter by ICAO departure airport'
            cand --dest 'Filter by ICAO destination airport'
            cand --page 'Page number (default: 1)'
            cand --per-page 'Results per page (default: 50, max: 200)'
            cand --json 'Output raw JSON instead of formatted tables'
            cand -h 'Print help'
            cand --help 'Print help'
        }
        &'kelvra;status'= {
            cand --json 'Output raw JSON instead of formatted tables'
            cand -h 'Print help'
            cand --help 'Print help'
        }
        &'kelvra;flight'= {
            cand --detail 'Show full fuel breakdown, weight limits, alternate airports, route waypoints, and FIR overflight costs'
            cand --json 'Output raw JSON instead of formatted tables'
            cand -h 'Print help'
            cand --help 'Print help'
        }
        &'kelvra;atc'= {
            cand --json 'Output raw JSON instead of formatted tables'
            cand -h 'Print help'
            cand --help 'Print help'
        }
        &'kelvra;weather'= {
            cand --sigmets 'Also show the SIGMETs of the flight''s FIRs (up to 20)'
            cand --json 'Output raw JSON instead of formatted tables'
            cand -h 'Print help'
            cand --help 'Print help'
        }
        &'kelvra;sigmets'= {
            cand --json 'Output raw JSON instead of formatted tables'
            cand -h 'Print help'
            cand --help 'Print help'
        }
        &'kelvra;refresh'= {
            cand --json 'Output raw JSON instead of formatted tables'
            cand -h 'Print help'
            cand --help 'Print help'
        }
        &'kelvra;exceptions'= {
            cand --json 'Output raw JSON instead of formatted tables'
            cand -h 'Print help'
            cand --help 'Print help'
            cand list 'List dispatcher exceptions, newest-detected first (default: unacknowledged only)'
            cand ack 'Acknowledge an exception by id'
            cand help 'Print this message or the help of the given subcommand(s)'
        }
        &'kelvra;exceptions;list'= {
            cand --all 'Show all exceptions, including already-acknowledged ones'
            cand --page 'Page number (default: 1)'
            cand --per-page 'Results per page (default: 50, max: 200)'
            cand --json 'Output raw JSON instead of formatted tables'
            cand -h 'Print help'
            cand --help 'Print help'
        }
        &'kelvra;exceptions;ack'= {
            cand --by 'Defaults to the active profile name'
            cand --json 'Output raw JSON instead of formatted tables'
            cand -h 'Print help'
            cand --help 'Print help'
        }
        &'kelvra;package'= {
            cand --json 'Output raw JSON instead of formatted tables'
            cand -h 'Print help'
            cand --help 'Print help'
            cand check 'Check the readiness rules R1-R15 for one flight (read-only; nothing is built)'
            cand ready 'List the flights in a departure window with whether their package may be built'
            cand generate 'Build the flight''s EFF package; a flight that is not ready prints the failing rules and exits 9. With --override R7/R10 and --reason, build although that rule fails. With --ready, build every ready flight of a departure window as one batch on the hub'
            cand list 'List the flight''s built packages, newest first'
            cand download 'Download a built package''s .eff (the latest when no package id is given)'
            cand help 'Print this message or the help of the given subcommand(s)'
        }
        &'kelvra;package;check'= {
            cand --json 'Output raw JSON instead of formatted tables'
            cand -h 'Print help'
            cand --help 'Print help'
        }
        &'kelvra;package;ready'= {
            cand --from 'Start of the STD window (ISO 8601; default now)'
            cand --to 'End of the STD window (ISO 8601; default 24 h after --from, at most 7 days)'
            cand --json 'Output raw JSON instead of formatted tables'
            cand -h 'Print help'
            cand --help 'Print help'
        }
        &'kelvra;package;generate'= {
            cand --format 'The EFF format (the hub''s default, arinc633-5, when omitted)'
            cand --override 'Build although this blocking rule fails: R7 (planned fuel and mass) or R10 (required administrative fields); repeat for both. Needs --reason; recorded with the package and in the evidence chain'
            cand --reason 'With --override: why the package may be built anyway (one line, up to 500 characters), for every listed rule'
            cand --by 'With --override: who asks for the build (default: the active profile name)'
            cand --ready 'Build the packages of the flights in a departure window as a batch: flights that are not ready are listed, not built; flights whose package is current are skipped'
            cand --from 'With --ready: start of the STD window (ISO 8601; default now)'
            cand --to 'With --ready: end of the STD window (ISO 8601; default 24 h after --from, at most 7 days)'
            cand --wait 'With --ready: follow the batch until it is done and print the summary; exits 1 when a build failed. Ctrl-C stops following; the batch goes on'
            cand --no-wait 'Do not follow a build that the hub has not finished within 20 s: print its job id and leave it to the hub (running the same command again follows that build)'
            cand --json 'Output raw JSON instead of formatted tables'
            cand -h 'Print help'
            cand --help 'Print help'
        }
        &'kelvra;package;list'= {
            cand --json 'Output raw JSON instead of formatted tables'
            cand -h 'Print help'
            cand --help 'Print help'
        }
        &'kelvra;package;download'= {
            cand -o 'Where to save it: a file (overwritten), or a directory (an existing one, or a path ending in `/`; default: the current one), where it never replaces an existing file'
            cand --output 'Where to save it: a file (overwritten), or a directory (an existing one, or a path ending in `/`; default: the current one), where it never replaces an existing file'
            cand --json 'Output raw JSON instead of formatted tables'
            cand -h 'Print help'
            cand --help 'Print help'
        }
        &'kelvra;wb'= {
            cand --mass-unit 'Mass unit for weight values: kg (default), t, or lb (ARINC 633 notation)'
            cand --json 'Output raw JSON instead of formatted tables'
            cand -h 'Print help'
            cand --help 'Print help'
        }
        &'kelvra;eff'= {
            cand -o 'Output file path (overwritten; default: the server''s file name in the current directory, never over an existing file)'
            cand --output 'Output file path (overwritten; default: the server''s file name in the current directory, never over an existing file)'
            cand --format 'The EFF format (the hub''s default, arinc633-5, when omitted)'
            cand --mass-unit 'No longer changes anything: the package''s masses are in the plan''s own unit (kg or lb). Still accepted, with a note'
            cand --json 'Output raw JSON instead of formatted tables'
            cand -h 'Print help'
            cand --help 'Print help'
        }
        &'kelvra;tui'= {
            cand --from 'Start of the departure time window (ISO 8601 UTC). Defaults to yesterday 00:00:00'
            cand --to 'End of the departure time window (ISO 8601 UTC). Defaults to today+5 23:59:59'
            cand --json 'Output raw JSON instead of formatted tables'
            cand -h 'Print help'
            cand --help 'Print help'
        }
        &'kelvra;setup'= {
            cand --admin-secret 'Admin secret (prefer KELVRA_ADMIN_SECRET env var — CLI flags are visible in process listings)'
            cand --sandbox 'A sandbox tenant: no HALVO credentials, the hub''s own mock HALVO and mock Tirna flights (hub 4.4.0 or later)'
            cand --name 'The tenant''s name, which is also the profile''s (prompted if omitted)'
            cand --json 'Output raw JSON instead of formatted tables'
            cand -h 'Print help'
            cand --help 'Print help'
        }
        &'kelvra;profile'= {
            cand --admin-secret 'Admin secret — overrides KELVRA_ADMIN_SECRET env var (used when removing a profile)'
            cand --json 'Output raw JSON instead of formatted tables'
            cand -h 'Print help'
            cand --help 'Print help'
            cand list 'List all profiles, marking the active one'
            cand add 'Add a new profile'
            cand use 'Switch the active profile'
            cand remove 'Remove a profile'
            cand whoami 'Show the active profile and confirm the API key works'
            cand help 'Print this message or the help of the given subcommand(s)'
        }
        &'kelvra;profile;list'= {
            cand --json 'Output raw JSON instead of formatted tables'
            cand --admin-secret 'Admin secret — overrides KELVRA_ADMIN_SECRET env var (used when removing a profile)'
            cand -h 'Print help'
            cand --help 'Print help'
        }
        &'kelvra;profile;add'= {
            cand --api-key 'The tenant''s API key. Omit it to be asked for the key, or pipe it on stdin; a flag is visible in process listings and shell history'
            cand --base-url 'API base URL (defaults to http://localhost:3000). https:// unless the server runs on this computer'
            cand --web-app-url 'Address of the route map ([M] in the TUI). Only needed when the map is not served next to the API (for a server on this computer the default is the Vite dev server, http://127.0.0.1:5173)'
            cand --json 'Output raw JSON instead of formatted tables'
            cand --admin-secret 'Admin secret — overrides KELVRA_ADMIN_SECRET env var (used when removing a profile)'
            cand -h 'Print help'
            cand --help 'Print help'
        }
        &'kelvra;profile;use'= {
            cand --json 'Output raw JSON instead of formatted tables'
            cand --admin-secret 'Admin secret — overrides KELVRA_ADMIN_SECRET env var (used when removing a profile)'
            cand -h 'Print help'
            cand --help 'Print help'
        }
        &'kelvra;profile;remove'= {
            cand --json 'Output raw JSON instead of formatted tables'
            cand --admin-secret 'Admin secret — overrides KELVRA_ADMIN_SECRET env var (used when removing a profile)'
            cand -h 'Print help'
            cand --help 'Print help'
        }
        &'kelvra;profile;whoami'= {
            cand --json 'Output raw JSON instead of formatted tables'
            cand --admin-secret 'Admin secret — overrides KELVRA_ADMIN_SECRET env var (used when removing a profile)'
            cand -h 'Print help'
            cand --help 'Print help'
        }
        &'kelvra;notams'= {
            cand --json 'Output raw JSON instead of formatted tables'
            cand -h 'Print help'
            cand --help 'Print help'
            cand flight 'A flight''s NOTAMs by phase (departure, FIRs on the route, destination, alternates): the ones its plan was calculated with, never live ones, with category, severity, role and relevance to the flight'
            cand airports 'Live airport NOTAMs for one or more ICAO codes (comma-separated, e.g. OMAA,VTBS), independent of any flight'
            cand firs 'Live FIR NOTAMs for one or more FIR codes (comma-separated, e.g. OMAE,VTBB), independent of any flight'
            cand help 'Print this message or the help of the given subcommand(s)'
        }
        &'kelvra;notams;flight'= {
            cand --relevant 'Leave out the NOTAMs judged not relevant to the flight (ended, not in force while it is there, or for climb or descent below the cruise levels and too far from the climb or descent leg, or for the cruise below or above the cruise levels)'
            cand --briefed 'The NOTAMs of the plan the flight was released with (its briefing) instead of the current plan'
            cand --json 'Output raw JSON instead of formatted tables'
            cand -h 'Print help'
            cand --help 'Print help'
        }
        &'kelvra;notams;airports'= {
            cand --icao ''
            cand --max-age 'Ask the source again for airports whose stored NOTAMs are older than this many seconds (0 = always ask; default: the hub''s, 900)'
            cand --valid-time 'NOTAMs valid at this time (ISO 8601, UTC if no zone is given; default: now). Always asked live'
            cand --category 'Only this category, as the hub classifies the Q-code'
            cand --severity 'Only NOTAMs of this severity: critical, warn, or any (both)'
            cand --text 'Only NOTAMs whose text contains this (ignoring case)'
            cand --json 'Output raw JSON instead of formatted tables'
            cand -h 'Print help'
            cand --help 'Print help'
        }
        &'kelvra;notams;firs'= {
            cand --fir ''
            cand --from-fl 'Lower flight level bound (default: 0)'
            cand --to-fl 'Upper flight level bound (default: 999)'
            cand --max-age 'Ask the source again for FIRs whose stored NOTAMs are older than this many seconds (0 = always ask; default: the hub''s, 900). Only for bands from the ground (--from-fl 0): higher bands are always live'
            cand --valid-time 'NOTAMs valid at this time (ISO 8601, UTC if no zone is given; default: now). Always asked live'
            cand --category 'Only this category, as the hub classifies the Q-code'
            cand --severity 'Only NOTAMs of this severity: critical, warn, or any (both)'
            cand --text 'Only NOTAMs whose text contains this (ignoring case)'
            cand --json 'Output raw JSON instead of formatted tables'
            cand -h 'Print help'
            cand --help 'Print help'
        }
        &'kelvra;webhooks'= {
            cand --json 'Output raw JSON instead of formatted tables'
            cand -h 'Print help'
            cand --help 'Print help'
            cand list 'List webhooks with their state and event subscription'
            cand add 'Register a webhook; the signing secret is printed once'
            cand remove 'Delete a webhook by id (permanent)'
            cand help 'Print this message or the help of the given subcommand(s)'
        }
        &'kelvra;webhooks;list'= {
            cand --json 'Output raw JSON instead of formatted tables'
            cand -h 'Print help'
            cand --help 'Print help'
        }
        &'kelvra;webhooks;add'= {
            cand --label ''
            cand --events 'Comma-separated event types (default: all events)'
            cand --json 'Output raw JSON instead of formatted tables'
            cand -h 'Print help'
            cand --help 'Print help'
        }
        &'kelvra;webhooks;remove'= {
            cand --json 'Output raw JSON instead of formatted tables'
            cand -h 'Print help'
            cand --help 'Print help'
        }
        &'kelvra;events'= {
            cand --since 'Only events with an id greater than this cursor (default: from the start)'
            cand --limit 'Events to show per page, 1-1000 (default 100); prints the --since value to continue from'
            cand --type 'Comma-separated event types, e.g. flight.released,flight.cancelled'
            cand --follow 'Keep showing new events as they happen until interrupted (Ctrl-C): pushed by the hub''s event stream, or polled from a hub without one'
            cand --poll 'With --follow: poll instead of using the event stream'
            cand --interval 'Seconds between polls while following without the stream, and between attempts to reconnect it (default 5)'
            cand --json 'Output raw JSON instead of formatted tables'
            cand -h 'Print help'
            cand --help 'Print help'
        }
        &'kelvra;evidence'= {
            cand --json 'Output raw JSON instead of formatted tables'
            cand -h 'Print help'
            cand --help 'Print help'
            cand list 'List the evidence, oldest first: exceptions detected and acknowledged, status changes, stored OFPs'
            cand verify 'Check the whole evidence chain for tampering; exits with an error when it fails'
            cand export 'Write one flight''s evidence as JSON lines, closed by the chain head and the chain''s verification'
            cand hold 'Keep a flight''s originals and evidence whatever your retention (after an incident); without --reason, show whether the flight is on hold'
            cand release 'Release a flight''s hold: your retention applies to it again'
            cand help 'Print this message or the help of the given subcommand(s)'
        }
        &'kelvra;evidence;list'= {
            cand --flight 'Only this canonical flight (a UUID, as the `canonical` command and the exception board show it)'
            cand --halvo-id 'Only this HALVO flight id'
            cand --exception 'Only the history of this exception (its id)'
            cand --type 'Comma-separated event types, e.g. exception.acknowledged,exception.resurfaced'
            cand --from 'Only links recorded at or after this UTC time (ISO 8601)'
            cand --to 'Only links recorded before this UTC time (ISO 8601)'
            cand --since 'Only links with a seq greater than this cursor (default: from the start)'
            cand --limit 'Links per page, 1-500 (default 100)'
            cand --all 'Read every page, not just the first'
            cand --json 'Output raw JSON instead of formatted tables'
            cand -h 'Print help'
            cand --help 'Print help'
        }
        &'kelvra;evidence;verify'= {
            cand --anchors 'Also compare an anchor file (a copy of the server''s EVIDENCE_ANCHOR_FILE) with the chain: a link that is missing or has another hash means the chain was rewritten after it was anchored'
            cand --json 'Output raw JSON instead of formatted tables'
            cand -h 'Print help'
            cand --help 'Print help'
        }
        &'kelvra;evidence;export'= {
            cand --flight 'The canonical flight to export'
            cand --out 'Write to this file instead of the terminal'
            cand --json 'Output raw JSON instead of formatted tables'
            cand -h 'Print help'
            cand --help 'Print help'
        }
        &'kelvra;evidence;hold'= {
            cand --reason 'Why it is kept, for example the incident report''s reference; sets or replaces the hold'
            cand --by 'Who sets it (recorded as the claimed name; not proof of identity)'
            cand --json 'Output raw JSON instead of formatted tables'
            cand -h 'Print help'
            cand --help 'Print help'
        }
        &'kelvra;evidence;release'= {
            cand --by 'Who releases it (recorded as the claimed name; not proof of identity)'
            cand --json 'Output raw JSON instead of formatted tables'
            cand -h 'Print help'
            cand --help 'Print help'
        }
        &'kelvra;notes'= {
            cand --json 'Output raw JSON instead of formatted tables'
            cand -h 'Print help'
            cand --help 'Print help'
            cand list 'List handover notes for a flight, newest first'
            cand add 'Add a handover note to a flight'
            cand help 'Print this message or the help of the given subcommand(s)'
        }
        &'kelvra;notes;list'= {
            cand --json 'Output raw JSON instead of formatted tables'
            cand -h 'Print help'
            cand --help 'Print help'
        }
        &'kelvra;notes;add'= {
            cand --author 'Defaults to the active profile name'
            cand --json 'Output raw JSON instead of formatted tables'
            cand -h 'Print help'
            cand --help 'Print help'
        }
        &'kelvra;analytics'= {
            cand --json 'Output raw JSON instead of formatted tables'
            cand -h 'Print help'
            cand --help 'Print help'
            cand fuel 'Fuel burn analytics: route averages, FIR costs, and actual vs planned comparison'
            cand delays 'IATA delay code frequency and total delay minutes across submitted post-flight data'
            cand routes 'Top routes by flight count with average fuel and delay aggregates'
            cand tui 'Interactive TUI dashboard — horizontal bar charts for fuel, delays, and routes'
            cand help 'Print this message or the help of the given subcommand(s)'
        }
        &'kelvra;analytics;fuel'= {
            cand --from 'Start of the STD window (ISO 8601 UTC). Example: 2026-01-01T00:00:00Z'
            cand --to 'End of the STD window (ISO 8601 UTC). Example: 2026-12-31T23:59:59Z'
            cand --dep 'Filter by ICAO departure airport (optional). Example: OMAA'
            cand --dest 'Filter by ICAO destination airport (optional). Example: VTBS'
            cand --top 'Maximum number of rows to display per table section (default: 50)'
            cand --aircraft 'Filter by aircraft registration (optional). Example: Q7Z123'
            cand --json 'Output raw JSON instead of formatted tables'
            cand -h 'Print help'
            cand --help 'Print help'
        }
        &'kelvra;analytics;delays'= {
            cand --from 'Start of the STD window (ISO 8601 UTC). Example: 2026-01-01T00:00:00Z'
            cand --to 'End of the STD window (ISO 8601 UTC). Example: 2026-12-31T23:59:59Z'
            cand --dep 'Filter by ICAO departure airport (optional). Example: OMAA'
            cand --dest 'Filter by ICAO destination airport (optional). Example: VTBS'
            cand --top 'Maximum number of rows to display per table section (default: 50)'
            cand --json 'Output raw JSON instead of formatted tables'
            cand -h 'Print help'
            cand --help 'Print help'
        }
        &'kelvra;analytics;routes'= {
            cand --from 'Start of the STD window (ISO 8601 UTC). Example: 2026-01-01T00:00:00Z'
            cand --to 'End of the STD window (ISO 8601 UTC). Example: 2026-12-31T23:59:59Z'
            cand --dep 'Filter by ICAO departure airport (optional). Example: OMAA'
            cand --dest 'Filter by ICAO destination airport (optional). Example: VTBS'
            cand --top 'Maximum number of rows to display per table section (default: 50)'
            cand --json 'Output raw JSON instead of formatted tables'
            cand -h 'Print help'
            cand --help 'Print help'
        }
        &'kelvra;analytics;tui'= {
            cand --from 'Start of the STD window (ISO 8601 UTC, defaults to 30 days ago)'
            cand --to 'End of the STD window (ISO 8601 UTC, defaults to now)'
            cand --json 'Output raw JSON instead of formatted tables'
            cand -h 'Print help'
            cand --help 'Print help'
        }
        &'kelvra;canonical'= {
            cand --json 'Output raw JSON instead of formatted tables'
            cand -h 'Print help'
            cand --help 'Print help'
            cand list 'List canonical flights (source-agnostic, populated by sync)'
            cand flight 'Show full canonical flight detail by UUID'
            cand phase 'Poll the current phase of a canonical flight'
            cand route 'Show the ordered route waypoints from the cached OFP'
            cand notams 'Show NOTAMs linked to the pre-flight briefing for a flight'
            cand help 'Print this message or the help of the given subcommand(s)'
        }
        &'kelvra;canonical;list'= {
            cand --from 'Start of the STD window (ISO 8601 UTC). Example: 2026-06-11T00:00:00Z'
            cand --to 'End of the STD window (ISO 8601 UTC). Example: 2026-06-14T23:59:59Z'
            cand --dep 'Filter by ICAO departure airport'
            cand --dest 'Filter by ICAO destination airport'
            cand --phase 'Filter by phase: scheduled | pre_flight | airborne | landed | completed | cancelled'
            cand --page 'Page number (default: 1)'
            cand --per-page 'Results per page (default: 50, max: 200)'
            cand --json 'Output raw JSON instead of formatted tables'
            cand -h 'Print help'
            cand --help 'Print help'
        }
        &'kelvra;canonical;flight'= {
            cand --json 'Output raw JSON instead of formatted tables'
            cand -h 'Print help'
            cand --help 'Print help'
        }
        &'kelvra;canonical;phase'= {
            cand --json 'Output raw JSON instead of formatted tables'
            cand -h 'Print help'
            cand --help 'Print help'
        }
        &'kelvra;canonical;route'= {
            cand --json 'Output raw JSON instead of formatted tables'
            cand -h 'Print help'
            cand --help 'Print help'
        }
        &'kelvra;canonical;notams'= {
            cand --json 'Output raw JSON instead of formatted tables'
            cand -h 'Print help'
            cand --help 'Print help'
        }
        &'kelvra;airport'= {
            cand --json 'Output raw JSON instead of formatted tables'
            cand -h 'Print help'
            cand --help 'Print help'
        }
        &'kelvra;mcp'= {
            cand --profile 'The saved profile to serve, for this run only (default: the active profile). Give the assistant a profile of its own, with a key that has only the read scope'
            cand --verbose 'Log each request (method, tool, outcome, duration) to stderr, never the answers'
            cand --print-config 'Print the entry for the assistant''s configuration instead of serving: this `kelvra` with `mcp --profile NAME` (needs --profile)'
            cand --client 'The client --print-config writes for (default: both)'
            cand --json 'Output raw JSON instead of formatted tables'
            cand -h 'Print help'
            cand --help 'Print help'
        }
        &'kelvra;admin'= {
            cand --admin-secret 'Admin secret — overrides KELVRA_ADMIN_SECRET env var'
            cand --json 'Output raw JSON instead of formatted tables'
            cand -h 'Print help'
            cand --help 'Print help'
            cand list 'List all tenants'
            cand create-tenant 'Create a new tenant with its own HALVO credentials, or a sandbox tenant without any (--sandbox)'
            cand issue-key 'Issue an API key for a tenant (shown once — store it securely)'
            cand revoke-key 'Revoke an API key by its UUID'
            cand usage 'Show a tenant''s requests per API key: how many, and how many ended in an error, a rate-limit refusal or not at all'
            cand remove-tenant 'Delete a tenant and all associated data (keys, flights, profiles)'
            cand set-retention 'Set how many days after a flight a tenant''s originals and evidence content are kept (92 or more), or keep them for good'
            cand sources 'A tenant''s sources (HALVO, Tirna): list, add, change, remove, check the connection'
            cand help 'Print this message or the help of the given subcommand(s)'
        }
        &'kelvra;admin;list'= {
            cand --json 'Output raw JSON instead of formatted tables'
            cand --admin-secret 'Admin secret — overrides KELVRA_ADMIN_SECRET env var'
            cand -h 'Print help'
            cand --help 'Print help'
        }
        &'kelvra;admin;create-tenant'= {
            cand --name ''
            cand --sandbox 'A tenant to try the API on: no HALVO credentials, the hub''s own mock HALVO and mock Tirna flights'
            cand --halvo-base-url 'Override the default HALVO endpoint URL for this tenant'
            cand --halvo-partner-user ''
            cand --halvo-partner-password ''
            cand --halvo-customer-user ''
            cand --halvo-customer-password ''
            cand --json 'Output raw JSON instead of formatted tables'
            cand --admin-secret 'Admin secret — overrides KELVRA_ADMIN_SECRET env var'
            cand -h 'Print help'
            cand --help 'Print help'
        }
        &'kelvra;admin;issue-key'= {
            cand --label 'Who or what uses the key (e.g. "B. Tallis", "efb-app-production"); required when the key can write, because acknowledgements are recorded under it - issue one key per dispatcher'
            cand --scopes 'What the key may do, comma-separated: read, write, webhooks (default: all three)'
            cand --expires-at 'When the key stops working, e.g. 2027-01-31T00:00:00Z (default: never)'
            cand --json 'Output raw JSON instead of formatted tables'
            cand --admin-secret 'Admin secret — overrides KELVRA_ADMIN_SECRET env var'
            cand -h 'Print help'
            cand --help 'Print help'
        }
        &'kelvra;admin;revoke-key'= {
            cand --json 'Output raw JSON instead of formatted tables'
            cand --admin-secret 'Admin secret — overrides KELVRA_ADMIN_SECRET env var'
            cand -h 'Print help'
            cand --help 'Print help'
        }
        &'kelvra;admin;usage'= {
            cand --from 'First UTC day, YYYY-MM-DD (default: 29 days before --to)'
            cand --to 'Last UTC day, included, YYYY-MM-DD (default: today)'
            cand --json 'Output raw JSON instead of formatted tables'
            cand --admin-secret 'Admin secret — overrides KELVRA_ADMIN_SECRET env var'
            cand -h 'Print help'
            cand --help 'Print help'
        }
        &'kelvra;admin;remove-tenant'= {
            cand --json 'Output raw JSON instead of formatted tables'
            cand --admin-secret 'Admin secret — overrides KELVRA_ADMIN_SECRET env var'
            cand -h 'Print help'
            cand --help 'Print help'
        }
        &'kelvra;admin;set-retention'= {
            cand --days 'Days after the flight, at least 92 (EASA ORO.MLR.115: three months)'
            cand --keep 'Keep everything for good (the default for every tenant)'
            cand --json 'Output raw JSON instead of formatted tables'
            cand --admin-secret 'Admin secret — overrides KELVRA_ADMIN_SECRET env var'
            cand -h 'Print help'
            cand --help 'Print help'
        }
        &'kelvra;admin;sources'= {
            cand --json 'Output raw JSON instead of formatted tables'
            cand --admin-secret 'Admin secret — overrides KELVRA_ADMIN_SECRET env var'
            cand -h 'Print help'
            cand --help 'Print help'
            cand list 'List a tenant''s sources: mode, enabled, priority, whether credentials are stored, last sync, settings'
            cand add 'Add a source. With --partner-user and --customer-user a live HALVO account (its passwords are asked for); without, a Tirna source or a sandbox tenant''s mock'
            cand set 'Change a source: only the fields given. The tenant''s next request uses the change, no restart needed'
            cand remove 'Remove a source''s configuration, credentials and sync state; its flights, documents and evidence stay'
            cand check 'Let the hub log in to the source with the stored credentials (after changing them); exits 1 on failure'
            cand help 'Print this message or the help of the given subcommand(s)'
        }
        &'kelvra;admin;sources;list'= {
            cand --json 'Output raw JSON instead of formatted tables'
            cand --admin-secret 'Admin secret — overrides KELVRA_ADMIN_SECRET env var'
            cand -h 'Print help'
            cand --help 'Print help'
        }
        &'kelvra;admin;sources;add'= {
            cand --base-url 'The HALVO service URL (https://); default: the server''s HALVO_BASE_URL'
            cand --partner-user ''
            cand --customer-user ''
            cand --priority 'Lower first, when two sources could answer (0 to 1000; default 100 for HALVO, 50 for Tirna)'
            cand --disabled 'Add it switched off: neither synced nor used until `set --enable`'
            cand --json 'Output raw JSON instead of formatted tables'
            cand --admin-secret 'Admin secret — overrides KELVRA_ADMIN_SECRET env var'
            cand -h 'Print help'
            cand --help 'Print help'
        }
        &'kelvra;admin;sources;set'= {
            cand --base-url 'The HALVO service URL; "" for the server''s default'
            cand --partner-user ''
            cand --customer-user ''
            cand --passwords 'Replace both HALVO passwords (asked for, or from the KELVRA_SOURCE_PASSWORD_* variables)'
            cand --priority 'Lower first (0 to 1000)'
            cand --enable 'Switch the source on'
            cand --disable 'Switch the source off: neither synced nor used to answer requests'
            cand --json 'Output raw JSON instead of formatted tables'
            cand --admin-secret 'Admin secret — overrides KELVRA_ADMIN_SECRET env var'
            cand -h 'Print help'
            cand --help 'Print help'
        }
        &'kelvra;admin;sources;remove'= {
            cand --json 'Output raw JSON instead of formatted tables'
            cand --admin-secret 'Admin secret — overrides KELVRA_ADMIN_SECRET env var'
            cand -h 'Print help'
            cand --help 'Print help'
        }
        &'kelvra;admin;sources;check'= {
            cand --json 'Output raw JSON instead of formatted tables'
            cand --admin-secret 'Admin secret — overrides KELVRA_ADMIN_SECRET env var'
            cand -h 'Print help'
            cand --help 'Print help'
        }
        &'kelvra;completions'= {
            cand --json 'Output raw JSON instead of formatted tables'
            cand -h 'Print help'
            cand --help 'Print help'
            cand bash 'bash'
            cand elvish 'elvish'
            cand fish 'fish'
            cand powershell 'powershell'
            cand zsh 'zsh'
        }
        &'kelvra;man'= {
            cand --out-dir 'Write kelvra.1, kelvra-flights.1, ... into this folder instead of printing kelvra.1'
            cand --json 'Output raw JSON instead of formatted tables'
            cand -h 'Print help'
            cand --help 'Print help'
        }
    ]
    if (has-key $completions $command) {
        $completions[$command]
    }
}
