Actions = { 'open_door' (Script), 'cards'  (MiniGame) }
