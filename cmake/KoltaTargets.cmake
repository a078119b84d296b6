# Helpers that turn the folder layout into targets: one static library per
# subsystem folder; its tests and benchmarks mirror the folder (src/kolta/fw/a3d ->
# tests/kolta/fw/a3d, bench/kolta/fw/a3d), nested library folders left out of their
# parent's suite; one libFuzzer program per tests/fuzz/<library>/*_fuzz.cpp.

# Every library folder, so that a parent folder's library leaves its nested
# library folders out. Declare new nested folders here.
set(KOLTA_LIBRARY_DIRS
    src/platform src/kolta src/kolta/fw src/kolta/fw/gui src/kolta/fw/a3d src/kolta/fw/dialogs
    src/kolta/fw/mini_games src/kolta/fw/patches src/crypt src/properties src/framework src/g
    src/d3d src/resources src/fw_game src/fw_game/lw_engine src/scripting src/verdane)

# The .cpp/.c files under <root>/<dir>, without those of nested library folders.
function(kolta_folder_sources out root dir)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/${root}${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${root}${dir}/*.c)
  foreach(other IN LISTS KOLTA_LIBRARY_DIRS)
    string(REGEX REPLACE "^src/" "" other "${other}")
    if(NOT other STREQUAL dir AND other MATCHES "^${dir}/")
      list(FILTER found EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${root}${other}/")
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

function(kolta_sources out dir)
  string(REGEX REPLACE "^src/" "" rel "${dir}")
  kolta_folder_sources(found src/ ${rel})
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# Batches the target's sources into unity translation units (KOLTA_UNITY).
# Files whose file-local names clash with a neighbour's in a batch, or whose explicit
# instantiations must not come before a neighbour's extern declaration of them, compile on
# their own (KOLTA_UNITY_ALONE, paths from the top of the tree). Inside a batch every source is an
# included file, for which the compiler warns about classes holding types of an unnamed
# namespace; in a .cpp file of its own that is the intended use, so the warning is off.
set(KOLTA_UNITY_ALONE
    bench/framework/paks/pak_read_bench.cpp
    bench/framework/triangles/triangles_bench.cpp
    bench/framework/widgets/black_widgets_fader_effect_bench.cpp
    bench/fw_game/lw_engine/mini_games/star_sky_bench.cpp
    bench/fw_game/lw_engine/objects/renderables/take_flights_bench.cpp
    bench/kolta/fw/dialogs/dialog_page_bench.cpp
    bench/kolta/fw/dialogs/dialog_question_bench.cpp
    bench/verdane/creatures/path_bench.cpp
    bench/verdane/dialogs/tutorial_fader_bench.cpp
    bench/verdane/screens/menus/main_menu_frame_bench.cpp
    bench/verdane/screens/base/push_screen_effects_bench.cpp
    bench/verdane/screens/between_days/town_depth_bench.cpp
    bench/verdane/screens/help/tutorial_screen_bench.cpp
    bench/verdane/shop/shop_pointer_bench.cpp
    bench/verdane/vegetation/area_effects_bench.cpp
    bench/verdane/vegetation/vegetation_bench.cpp
    bench/verdane/widgets/drag_bouquet_item_bench.cpp
    bench/verdane/widgets/panels_draw_bench.cpp
    src/d3d/d3d.cpp
    src/d3d/soft/soft_textured.cpp
    src/d3d/soft/soft_vertex.cpp
    src/d3d/window_presenter.cpp
    src/framework/http/http_message.cpp
    src/framework/image_files/atlas_link_registry.cpp
    src/framework/render/d3d_drawn_image.cpp
    src/framework/render/texture_data.cpp
    src/framework/sound/bass_builtin.cpp
    src/framework/sound/fmod_builtin.cpp
    src/framework/sound/fmod_library.cpp
    src/framework/sound/sound_loading.cpp
    src/framework/triangles/rasterize.cpp
    src/fw_game/gui/subject_walker.cpp
    src/fw_game/gui/subject_way_mover.cpp
    src/fw_game/lw_engine/actions/necessary_objects_by_type.cpp
    src/fw_game/lw_engine/actions/object_names_report.cpp
    src/fw_game/lw_engine/actions/object_selecter.cpp
    src/fw_game/lw_engine/actions/scene_psd_export.cpp
    src/fw_game/lw_engine/actions/scene_selecters.cpp
    src/fw_game/lw_engine/controls/diary_control.cpp
    src/fw_game/lw_engine/controls/inventory_item_task_control.cpp
    src/fw_game/lw_engine/controls/necessary_objects_by_name_control.cpp
    src/fw_game/lw_engine/controls/quillmere3_necessary_objects_by_name_control.cpp
    src/fw_game/lw_engine/game/engine_screen_system.cpp
    src/fw_game/lw_engine/game/game_screen.cpp
    src/fw_game/lw_engine/game/game_update.cpp
    src/fw_game/lw_engine/game/high_scores.cpp
    src/fw_game/lw_engine/game/next_scene_preparer.cpp
    src/fw_game/lw_engine/game/options_screen.cpp
    src/fw_game/lw_engine/game/state_editor.cpp
    src/fw_game/lw_engine/game_objects/engine_dialogs.cpp
    src/fw_game/lw_engine/game_objects/hint_data.cpp
    src/fw_game/lw_engine/game_objects/hint_renderables.cpp
    src/fw_game/lw_engine/game_objects/inventory_flights.cpp
    src/fw_game/lw_engine/game_objects/inventory_item_task.cpp
    src/fw_game/lw_engine/game_objects/inventory_slot_renderables.cpp
    src/fw_game/lw_engine/game_objects/macos_like_inventory_control.cpp
    src/fw_game/lw_engine/game_objects/tasks_control.cpp
    src/fw_game/lw_engine/game_objects/tutorial_profile_object.cpp
    src/fw_game/lw_engine/mini_games/shoot_bats_mini_game_scene_object.cpp
    src/fw_game/lw_engine/mini_games/shyup_mini_game_control.cpp
    src/fw_game/lw_engine/objects/tasks/circles_scene_object.cpp
    src/fw_game/lw_engine/objects/tasks/lantern_scene_objects.cpp
    src/fw_game/lw_engine/objects/renderables/lua_renderables.cpp
    src/fw_game/lw_engine/objects/core/renderable_scene_object.cpp
    src/fw_game/lw_engine/objects/renderables/scene_object_controllers.cpp
    src/fw_game/lw_engine/objects/renderables/scene_object_renderables.cpp
    src/fw_game/lw_engine/objects/core/scene_objects_loader.cpp
    src/fw_game/lw_engine/objects/renderables/take_renderables.cpp
    src/fw_game/lw_engine/objects/tasks/text_button_scene_objects.cpp
    src/fw_game/lw_engine/objects/containers/zoom_from_point_container_renderable.cpp
    src/fw_game/lw_engine/samples/sample_scene.cpp
    src/fw_game/lw_engine/samples/sample_screens.cpp
    src/fw_game/lw_engine/samples/sample_zoom_contents.cpp
    src/fw_game/lw_engine/scenes/brevinor_scene.cpp
    src/fw_game/lw_engine/scenes/brevinor_scene_mini_games.cpp
    src/fw_game/lw_engine/scenes/lua_script_faces.cpp
    src/fw_game/lw_engine/scenes/scene_exits.cpp
    src/fw_game/lw_engine/scenes/scene_input_item.cpp
    src/fw_game/lw_engine/variants/quillmere3_hint_control.cpp
    src/g/transformation_controller.cpp
    src/kolta/file_paths.cpp
    src/kolta/fw/a3d/animation_queries.cpp
    src/kolta/fw/a3d/animation_reader.cpp
    src/kolta/fw/a3d/animation_time.cpp
    src/kolta/fw/a3d/render_chunks.cpp
    src/kolta/fw/dialogs/dialog_page.cpp
    src/kolta/fw/gui/spots/images.cpp
    src/kolta/fw/gui/controls/macos_like_panel.cpp
    src/kolta/fw/gui/controls/scrollable_panel.cpp
    src/kolta/fw/gui/text/text_spot.cpp
    src/kolta/fw/gui/controls/tooltip.cpp
    src/kolta/fw/gui/drawing/utils.cpp
    src/kolta/fw/mini_games/swap_blocks_board_control.cpp
    src/kolta/fw/patches/patches_downloader.cpp
    src/kolta/fw_helpers/leak_report.cpp
    src/kolta/fw_helpers/path_helpers.cpp
    src/kolta/fw_helpers/xml_parser.cpp
    src/kolta/xml/xml_node_reader.cpp
    src/kolta/xml/xml_paths.cpp
    src/platform/crash/crash_text.cpp
    src/platform/crash/signal_safe_output.cpp
    src/platform/termination_watch.cpp
    src/properties/value_text.cpp
    src/verdane/bouquets/decoration.cpp
    src/verdane/dialogs/dialog_page_string_button_spot.cpp
    src/verdane/dialogs/person_spot.cpp
    src/verdane/farm/farm_bugs.cpp
    src/verdane/farm/farm_record.cpp
    src/verdane/farm/farm_ridges.cpp
    src/verdane/farm/ridge.cpp
    src/verdane/farm/sample_bugs.cpp
    src/verdane/game/progress/character_skills.cpp
    src/verdane/game/state/common_param.cpp
    src/verdane/game/startup/farm_paths.cpp
    src/verdane/game/state/game_mini_games.cpp
    src/verdane/game/state/game_profile.cpp
    src/verdane/game/state/game_record.cpp
    src/verdane/game/items/item_creator.cpp
    src/verdane/game/items/items.cpp
    src/verdane/game/state/saved_games.cpp
    src/verdane/game/startup/startup_data.cpp
    src/verdane/game/startup/survey_url.cpp
    src/verdane/game/app/verdane_app.cpp
    src/verdane/hud/buy_water_screen.cpp
    src/verdane/hud/controllers.cpp
    src/verdane/hud/flying_item_controllers.cpp
    src/verdane/hud/hud_services.cpp
    src/verdane/hud/left_right_buttons.cpp
    src/verdane/hud/level_up_control.cpp
    src/verdane/hud/levels_exp_control.cpp
    src/verdane/hud/skill_up_control.cpp
    src/verdane/mini_games/hidden_mini_game_screens.cpp
    src/verdane/mini_games/mini_game_screen.cpp
    src/verdane/quests/action_handlers.cpp
    src/verdane/quests/condition_data.cpp
    src/verdane/quests/conditions.cpp
    src/verdane/quests/location_quests_town.cpp
    src/verdane/quests/perk_bonus.cpp
    src/verdane/quests/properties_base_quest.cpp
    src/verdane/quests/properties_quest_manager.cpp
    src/verdane/quests/properties_quest_update.cpp
    src/verdane/quests/read_actions.cpp
    src/verdane/quests/sample_quests.cpp
    src/verdane/quests/vd_quest.cpp
    src/verdane/registrations.cpp
    src/verdane/samples/test_screen/control_dialog_panel.cpp
    src/verdane/samples/walks/design_tools_sample.cpp
    src/verdane/samples/test_screen/dialog_panel.cpp
    src/verdane/samples/walks/dialog_sample.cpp
    src/verdane/samples/test_screen/dock_panel.cpp
    src/verdane/samples/walks/engine_scenario.cpp
    src/verdane/samples/walks/find_task_sample.cpp
    src/verdane/samples/walks/garden_views_sample.cpp
    src/verdane/samples/walks/hidden_object_game.cpp
    src/verdane/samples/walks/inventory_sample.cpp
    src/verdane/samples/test_screen/media_panels.cpp
    src/verdane/samples/walks/menu_walk.cpp
    src/verdane/samples/walks/mini_game_sample.cpp
    src/verdane/samples/walks/quillmere3_inventory_sample.cpp
    src/verdane/samples/pictures/sample_dialog_assets.cpp
    src/verdane/samples/pictures/sample_farm_shop.cpp
    src/verdane/samples/pictures/sample_farm_widgets.cpp
    src/verdane/samples/pictures/sample_groups.cpp
    src/verdane/samples/pictures/sample_hidden_mini_game.cpp
    src/verdane/samples/pictures/sample_hud.cpp
    src/verdane/samples/pictures/sample_main_menu.cpp
    src/verdane/samples/pictures/sample_panels.cpp
    src/verdane/samples/pictures/sample_town.cpp
    src/verdane/samples/walks/scene_script_demo.cpp
    src/verdane/samples/test_screen/screens_panel.cpp
    src/verdane/samples/test_screen/skin_panel.cpp
    src/verdane/samples/walks/task_pieces_sample.cpp
    src/verdane/samples/test_screen/text_panel.cpp
    src/verdane/screens/between_days/bouquets_screen.cpp
    src/verdane/screens/between_days/buy_vegetation_screen.cpp
    src/verdane/screens/menus/champings_screen.cpp
    src/verdane/screens/day/continue_day_screen.cpp
    src/verdane/screens/menus/credits_screen.cpp
    src/verdane/screens/menus/game_menu_screen.cpp
    src/verdane/screens/between_days/global_map_screen.cpp
    src/verdane/screens/trophies/high_scores_screen.cpp
    src/verdane/screens/help/how_to_play_screen.cpp
    src/verdane/screens/day/level_up_screen.cpp
    src/verdane/screens/menus/load_game_screen.cpp
    src/verdane/screens/base/loading_screen.cpp
    src/verdane/screens/menus/main_menu_screen.cpp
    src/verdane/screens/base/message_screen.cpp
    src/verdane/screens/menus/new_or_continue_game_screen.cpp
    src/verdane/screens/menus/new_user_screen.cpp
    src/verdane/screens/menus/options_screen.cpp
    src/verdane/screens/menus/patches_manager_screen.cpp
    src/verdane/screens/day/pause_screen.cpp
    src/verdane/screens/day/perks_screen.cpp
    src/verdane/screens/between_days/quest_dialog_screen.cpp
    src/verdane/screens/between_days/quest_holder_control.cpp
    src/verdane/screens/between_days/quest_screen.cpp
    src/verdane/screens/day/result_screen.cpp
    src/verdane/screens/menus/save_game_screen.cpp
    src/verdane/screens/menus/select_difficult_screen.cpp
    src/verdane/screens/between_days/select_quest_screen.cpp
    src/verdane/screens/menus/select_user_screen.cpp
    src/verdane/screens/between_days/sell_vegetation_screen.cpp
    src/verdane/screens/between_days/shop_screen_farm.cpp
    src/verdane/screens/day/skill_up_screen.cpp
    src/verdane/screens/menus/slot_texts.cpp
    src/verdane/screens/menus/survey_screen.cpp
    src/verdane/screens/between_days/town_screen.cpp
    src/verdane/screens/trophies/trophy_room_screen.cpp
    src/verdane/screens/trophies/trophy_screen.cpp
    src/verdane/screens/help/tutorial_screen.cpp
    src/verdane/screens/between_days/upgrade_vegetation_screen.cpp
    src/verdane/shop/change_capacity_obj.cpp
    src/verdane/shop/change_capacity_shop_item.cpp
    src/verdane/shop/global_shop_items.cpp
    src/verdane/shop/product_storage.cpp
    src/verdane/shop/sample_buildings.cpp
    src/verdane/shop/shop_services.cpp
    src/verdane/shop/water_storage.cpp
    src/verdane/vegetation/area_functions.cpp
    src/verdane/vegetation/fly_catcher_vegetation_function.cpp
    src/verdane/vegetation/producing_functions.cpp
    src/verdane/vegetation/vegetation.cpp
    src/verdane/vegetation/vegetation_indicators.cpp
    src/verdane/widgets/a3d_button_spot.cpp
    src/verdane/widgets/animation3d_spot.cpp
    src/verdane/widgets/auto_bouquet_level_control.cpp
    src/verdane/widgets/bouquet_controls.cpp
    src/verdane/widgets/global_money_holder.cpp
    src/verdane/widgets/global_shop_button.cpp
    src/verdane/widgets/global_shop_items_buttons.cpp
    src/verdane/widgets/high_scores_control.cpp
    src/verdane/widgets/how_to_play_control.cpp
    src/verdane/widgets/progress_spot.cpp
    src/verdane/widgets/sell_products_control.cpp
    src/verdane/widgets/shop_control.cpp
    src/verdane/widgets/shop_items_panel.cpp
    src/verdane/widgets/small_widgets.cpp
    tests/d3d/soft/soft_workers_test.cpp
    tests/framework/fonts/desc_parser_test.cpp
    tests/framework/fonts/sys_font_test.cpp
    tests/framework/library_names_test.cpp
    tests/framework/image_files/png_file_test.cpp
    tests/framework/image_files/tga_file_test.cpp
    tests/framework/images/graphics_test.cpp
    tests/framework/images/image_test.cpp
    tests/framework/images/software_blit_test.cpp
    tests/framework/triangles/untextured_test.cpp
    tests/framework/widgets/black_widgets_fader_effect_test.cpp
    tests/fw_game/gui/subject_points_test.cpp
    tests/fw_game/gui/subject_walker_test.cpp
    tests/fw_game/gui/subject_way_mover_test.cpp
    tests/fw_game/logic/game_objects_test.cpp
    tests/fw_game/lw_engine/actions/design_tools_test.cpp
    tests/fw_game/lw_engine/controls/necessary_objects_by_name_control_test.cpp
    tests/fw_game/lw_engine/controls/quillmere3_necessary_objects_by_name_control_test.cpp
    tests/fw_game/lw_engine/game_objects/diary_game_object_test.cpp
    tests/fw_game/lw_engine/game_objects/info_game_object_test.cpp
    tests/fw_game/lw_engine/game_objects/inventory_slot_renderables_test.cpp
    tests/fw_game/lw_engine/mini_games/mini_game_scene_object_test.cpp
    tests/fw_game/lw_engine/mini_games/pipes_board_test.cpp
    tests/fw_game/lw_engine/mini_games/pipes_mini_game_scene_object_test.cpp
    tests/fw_game/lw_engine/mini_games/shyup_mini_game_scene_object_test.cpp
    tests/fw_game/lw_engine/mini_games/star_sky_mini_game_scene_object_test.cpp
    tests/fw_game/lw_engine/objects/renderables/take_renderables_test.cpp
    tests/fw_game/lw_engine/objects/tasks/camera_scene_objects_test.cpp
    tests/fw_game/lw_engine/scenes/lua_script_faces_test.cpp
    tests/fw_game/named_properties_test.cpp
    tests/fw_game/renderables_test.cpp
    tests/g/line_op_test.cpp
    tests/kolta/config/config_value_test.cpp
    tests/kolta/failures/crash_dump_test.cpp
    tests/kolta/fw/dialogs/spots_panel_test.cpp
    tests/kolta/fw/gui/spots/images_test.cpp
    tests/kolta/fw/gui/screens/inactive_screen_drawer_test.cpp
    tests/kolta/fw/gui/screens/logo_screens_test.cpp
    tests/kolta/fw/gui/screens/screen_control_test.cpp
    tests/kolta/fw/gui/controls/string_button_test.cpp
    tests/kolta/fw/gui/text/text_spot_prop_test.cpp
    tests/kolta/fw/gui/drawing/utils_test.cpp
    tests/kolta/fw/mini_games/inventory_item_lock_mini_game_control_test.cpp
    tests/kolta/fw/mini_games/move_blocks_mini_game_control_test.cpp
    tests/kolta/fw/mini_games/swap_blocks_mini_game_control_test.cpp
    tests/kolta/fw_helpers/leak_report_test.cpp
    tests/kolta/io/object_test.cpp
    tests/kolta/log_test.cpp
    tests/kolta/player_files_test.cpp
    tests/kolta/text_params_test.cpp
    tests/kolta/timer_test.cpp
    tests/kolta/type_and_value_test.cpp
    tests/kolta/xml/pugi_xml_node_reader_test.cpp
    tests/kolta/xml/xml_node_reader_test.cpp
    tests/kolta/xml/xml_paths_test.cpp
    tests/platform/sdl/sdl_window_geometry_test.cpp
    tests/properties/property_manager_selecter_test.cpp
    tests/properties/property_manager_test.cpp
    tests/scripting/lua_io_stream_test.cpp
    tests/scripting/lua_state_test.cpp
    tests/scripting/script_bounds_test.cpp
    tests/verdane/bouquets/game_town_test.cpp
    tests/verdane/bouquets/hidden_items_test.cpp
    tests/verdane/bouquets/town_day_one_test.cpp
    tests/verdane/bouquets/town_decoration_test.cpp
    tests/verdane/bouquets/trophy_award_test.cpp
    tests/verdane/bouquets/trophy_test.cpp
    tests/verdane/creatures/bug_test.cpp
    tests/verdane/dialogs/quest_spots_test.cpp
    tests/verdane/dialogs/vd_dialog_actions_test.cpp
    tests/verdane/farm/obstacle_test.cpp
    tests/verdane/farm/ridge_test.cpp
    tests/verdane/game/state/game_mini_games_test.cpp
    tests/verdane/game/state/game_session_test.cpp
    tests/verdane/game/items/inventory_item_test.cpp
    tests/verdane/game/items/items_test.cpp
    tests/verdane/game/road_log_test.cpp
    tests/verdane/game/state/saved_games_test.cpp
    tests/verdane/game/progress/skill_events_test.cpp
    tests/verdane/game/profiles/user_test.cpp
    tests/verdane/game/profiles/users_test.cpp
    tests/verdane/game/app/verdane_app_test.cpp
    tests/verdane/hud/controllers_test.cpp
    tests/verdane/hud/effect_controllers_test.cpp
    tests/verdane/hud/trophy_panel_control_test.cpp
    tests/verdane/mini_games/fly_catcher_test.cpp
    tests/verdane/mini_games/hidden_mini_game_test.cpp
    tests/verdane/mini_games/hidden_mini_game_tutorial_test.cpp
    tests/verdane/quests/circle_drawing_test.cpp
    tests/verdane/quests/properties_quest_update_test.cpp
    tests/verdane/quests/quest_texts_test.cpp
    tests/verdane/quests/quests_info_control_test.cpp
    tests/verdane/quests/quests_info_test.cpp
    tests/verdane/quests/read_actions_test.cpp
    tests/verdane/quests/sample_quests_test.cpp
    tests/verdane/quests/vd_quest_test.cpp
    tests/verdane/samples/test_screen/farm_panels_page_test.cpp
    tests/verdane/samples/test_screen/farm_widgets_page_test.cpp
    tests/verdane/samples/pictures/sample_farm_shop_test.cpp
    tests/verdane/samples/pictures/sample_hud_test.cpp
    tests/verdane/screens/between_days/between_days_trophy_test.cpp
    tests/verdane/screens/between_days/buy_vegetation_screen_test.cpp
    tests/verdane/screens/game_layouts_test.cpp
    tests/verdane/screens/day/game_screen_test.cpp
    tests/verdane/screens/between_days/global_map_screen_test.cpp
    tests/verdane/screens/help/how_to_play_screen_test.cpp
    tests/verdane/screens/menus/load_game_screen_test.cpp
    tests/verdane/screens/menus/options_screen_test.cpp
    tests/verdane/screens/day/pause_screen_test.cpp
    tests/verdane/screens/between_days/sell_vegetation_screen_test.cpp
    tests/verdane/screens/day/skill_up_screen_test.cpp
    tests/verdane/screens/help/tutorial_screen_test.cpp
    tests/verdane/scripting/script_host_test.cpp
    tests/verdane/shop/change_capacity_obj_test.cpp
    tests/verdane/shop/global_shop_items_test.cpp
    tests/verdane/shop/shop_item_test.cpp
    tests/verdane/shop/storages_test.cpp
    tests/verdane/vegetation/area_functions_test.cpp
    tests/verdane/vegetation/fly_catcher_test.cpp
    tests/verdane/vegetation/hydro_test.cpp
    tests/verdane/vegetation/producing_functions_test.cpp
    tests/verdane/vegetation/script_function_test.cpp
    tests/verdane/vegetation/vegetation_drawing_test.cpp
    tests/verdane/vegetation/vegetation_test.cpp
    tests/verdane/widgets/animation3d_spot_test.cpp
    tests/verdane/widgets/bouquet_controls_test.cpp
    tests/verdane/widgets/global_shop_items_buttons_test.cpp
    tests/verdane/widgets/high_scores_control_test.cpp
    tests/verdane/widgets/how_to_play_control_test.cpp
    tests/verdane/widgets/universal_spot_button_test.cpp
    tests/verdane/widgets/whether_time_control_test.cpp
    )
function(kolta_unity target)
  if(NOT KOLTA_UNITY)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${KOLTA_UNITY_BATCH})
  target_compile_options(${target} PRIVATE $<$<COMPILE_LANG_AND_ID:CXX,GNU>:-Wno-subobject-linkage>)
  foreach(src IN LISTS KOLTA_UNITY_ALONE)
    set_source_files_properties(${CMAKE_SOURCE_DIR}/${src} TARGET_DIRECTORY ${target}
                                PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endforeach()
endfunction()

# kolta_library(<name> <folder> DEPS <short names or targets>...)
# makes the target vd_<name>; short names of other libraries are mapped to vd_<short>.
function(kolta_library name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  string(REGEX REPLACE "^src/" "" rel "${dir}")
  set_property(GLOBAL APPEND PROPERTY KOLTA_LIBRARIES ${name})
  set_property(GLOBAL PROPERTY KOLTA_LIBRARY_FOLDER_${name} ${rel})
  kolta_sources(srcs ${dir})
  set(deps)
  foreach(d IN LISTS ARG_DEPS)
    if(d MATCHES "::")
      list(APPEND deps ${d})
    else()
      list(APPEND deps vd_${d})
    endif()
  endforeach()
  # Files named *_avx2.cpp are compiled for AVX2, *_avx512.cpp for AVX-512 (F and BW); their
  # code runs only on processors found to have it at run time (the build sets no -march).
  foreach(src IN LISTS srcs)
    if(src MATCHES "_avx2\\.cpp$")
      set_source_files_properties(${src} PROPERTIES COMPILE_OPTIONS "-mavx2")
    elseif(src MATCHES "_avx512\\.cpp$")
      set_source_files_properties(${src} PROPERTIES COMPILE_OPTIONS "-mavx512f;-mavx512bw")
    endif()
  endforeach()
  if(srcs)
    add_library(vd_${name} STATIC ${srcs})
    target_include_directories(vd_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src ${CMAKE_BINARY_DIR}/generated)
    target_link_libraries(vd_${name} PUBLIC ${deps})
    kolta_unity(vd_${name})
  else()
    add_library(vd_${name} INTERFACE)
    target_include_directories(vd_${name} INTERFACE ${CMAKE_SOURCE_DIR}/src ${CMAKE_BINARY_DIR}/generated)
    target_link_libraries(vd_${name} INTERFACE ${deps})
  endif()
endfunction()

# The test files whose tests run threads, per suite: logs, resource groups and their
# loaders, paks, the software device's workers, the cursor thread and the termination
# watch. A ThreadSanitizer build (KOLTA_TSAN) builds suites of these files only, labelled
# "threads", so that it stays cheap. Add a file here when its tests start threads.
set(KOLTA_THREADED_TESTS_platform platform/termination_watch_test.cpp platform/later_replacements_test.cpp platform/sdl/sdl_sound_device_test.cpp)
set(KOLTA_THREADED_TESTS_kolta kolta/config/config_value_test.cpp kolta/log_test.cpp kolta/profiler_test.cpp kolta/process_clock_test.cpp kolta/fw_helpers/timer_test.cpp
    kolta/fw_helpers/rand_test.cpp
    kolta/curl_global_init_test.cpp
    kolta/io/object_test.cpp kolta/io/registry_test.cpp kolta/player_files_test.cpp)
set(KOLTA_THREADED_TESTS_resources
    resources/group_resource_manager_test.cpp resources/group_state_test.cpp resources/fw_media_test.cpp
    resources/resource_test.cpp resources/app_test.cpp resources/visual_holders_threads_test.cpp)
set(KOLTA_THREADED_TESTS_framework
    framework/paks/pak_interface_test.cpp framework/fw_app_loop_test.cpp framework/fw_app_headless_test.cpp
    framework/render/d3d_screen_image_test.cpp framework/render/texture_data_test.cpp
    framework/http/http_transfer_test.cpp framework/fw_app_demo_http_test.cpp)
# The crash-report flow crashes a child process on purpose; the steps its handler takes
# once the report is on disk (closing the demo) are not signal-safe, which ThreadSanitizer
# reports by design. That suite runs in the sanitizer build only.
set(KOLTA_THREADED_TESTS_properties properties/property_manager_threads_test.cpp)
set(KOLTA_THREADED_TESTS_fw_game fw_game/logic/action_dispatcher_test.cpp)
set(KOLTA_THREADED_TESTS_lw_engine fw_game/lw_engine/scenes/scene_resources_object_test.cpp
    fw_game/lw_engine/game/game_update_test.cpp fw_game/lw_engine/game/next_scene_preparer_test.cpp
    fw_game/lw_engine/game/game_screen_test.cpp)
set(KOLTA_THREADED_TESTS_a3d kolta/fw/a3d/map_test.cpp)
set(KOLTA_THREADED_TESTS_d3d d3d/soft/soft_workers_test.cpp d3d/soft/soft_device_test.cpp)
set(KOLTA_THREADED_TESTS_fw kolta/fw/web_statistics_test.cpp kolta/fw/web_statistics_sender_test.cpp)
set(KOLTA_THREADED_TESTS_patches kolta/fw/patches/patches_downloader_test.cpp)
set(KOLTA_THREADED_TESTS_verdane verdane/game/startup/background_patches_test.cpp
    verdane/mini_games/hidden_mini_game_screens_test.cpp
    verdane/mini_games/hidden_mini_game_play_test.cpp verdane/game/road_walk.cpp verdane/game/screen_checks.cpp)

# One GoogleTest program per library, from the tests folder that mirrors the
# library's folder, linked to vd_<name>.
function(kolta_test_suite name)
  get_property(rel GLOBAL PROPERTY KOLTA_LIBRARY_FOLDER_${name})
  kolta_folder_sources(srcs tests/ ${rel})
  set(label unit)
  if(KOLTA_TSAN)
    list(TRANSFORM KOLTA_THREADED_TESTS_${name} PREPEND ${CMAKE_SOURCE_DIR}/tests/ OUTPUT_VARIABLE srcs)
    set(label threads)
  endif()
  if(NOT srcs OR NOT TARGET vd_${name})
    return()
  endif()
  if(NOT TARGET kolta_test_main)
    add_library(kolta_test_main STATIC ${CMAKE_SOURCE_DIR}/tests/test_main.cpp)
    target_link_libraries(kolta_test_main PUBLIC GTest::gtest vd_platform)
  endif()
  add_executable(tests_${name} ${srcs})
  target_link_libraries(tests_${name} PRIVATE vd_${name} GTest::gmock kolta_test_main)
  target_include_directories(tests_${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  kolta_unity(tests_${name})
  target_compile_definitions(tests_${name} PRIVATE
      KOLTA_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data"
      KOLTA_BUILD_DIR="${CMAKE_BINARY_DIR}")
  set(work ${CMAKE_BINARY_DIR}/test_work/${name})
  file(MAKE_DIRECTORY ${work})
  # Each test's own folder is its runtime folder (tests/test_main.cpp), so that
  # single-instance lock files stay out of the shared one. Listing the tests of a large
  # sanitizer build on a busy machine takes longer than the default five seconds.
  gtest_discover_tests(tests_${name} WORKING_DIRECTORY ${work}
                       DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
                       PROPERTIES LABELS ${label})
  # A suite's serial_tests.cmake sets properties on tests by name once they are listed:
  # which run alone, which after which, and the long ones that start first.
  set(serial ${CMAKE_SOURCE_DIR}/tests/${rel}/serial_tests.cmake)
  if(NOT KOLTA_TSAN AND EXISTS ${serial})
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${serial})
  endif()
  if(KOLTA_TSAN)
    add_dependencies(threaded-tests tests_${name})
  endif()
endfunction()

# One benchmark program per library, from the bench folder that mirrors the
# library's folder; CTest runs it briefly as a smoke test.
function(kolta_bench name)
  get_property(rel GLOBAL PROPERTY KOLTA_LIBRARY_FOLDER_${name})
  kolta_folder_sources(srcs bench/ ${rel})
  if(NOT srcs OR NOT TARGET vd_${name})
    return()
  endif()
  add_executable(bench_${name} ${srcs})
  target_link_libraries(bench_${name} PRIVATE vd_${name} benchmark::benchmark_main)
  # bench/anchor.h, and the tests' stand-ins (tests/<folder>/fakes.h).
  target_include_directories(bench_${name} PRIVATE ${CMAKE_SOURCE_DIR}/bench ${CMAKE_SOURCE_DIR}/tests)
  kolta_unity(bench_${name})
  set(work ${CMAKE_BINARY_DIR}/bench_work/${name})
  file(MAKE_DIRECTORY ${work})
  add_test(NAME bench_${name} COMMAND bench_${name} --benchmark_min_time=0.001 WORKING_DIRECTORY ${work})
  set_tests_properties(bench_${name} PROPERTIES LABELS bench
                       ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;XDG_RUNTIME_DIR=${work}")
endfunction()

# tests/fuzz/<name>/<target>_fuzz.cpp -> fuzz_<target>, linked to vd_<name>.
# Seeds live in tests/fuzz/corpus/<target>; new inputs go to the build tree.
function(kolta_fuzz_targets name)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/${name}/*_fuzz.cpp)
  foreach(src IN LISTS srcs)
    get_filename_component(base ${src} NAME_WE)
    string(REGEX REPLACE "_fuzz$" "" target ${base})
    add_executable(fuzz_${target} ${src})
    target_link_libraries(fuzz_${target} PRIVATE vd_${name})
    target_link_options(fuzz_${target} PRIVATE -fsanitize=fuzzer)
    set(corpus ${CMAKE_BINARY_DIR}/corpus/${target})
    file(MAKE_DIRECTORY ${corpus})
    set(seeds ${CMAKE_SOURCE_DIR}/tests/fuzz/corpus/${target})
    set(dirs ${corpus})
    if(EXISTS ${seeds})
      list(APPEND dirs ${seeds})
    endif()
    # An input that hangs, blows up memory or crashes fails the run and is written to
    # fuzz_failures/<target>/; once mended it joins the seeds so that every run replays it.
    set(failures ${CMAKE_BINARY_DIR}/fuzz_failures/${target})
    file(MAKE_DIRECTORY ${failures})
    set(limits -timeout=${KOLTA_FUZZ_TIMEOUT} -rss_limit_mb=${KOLTA_FUZZ_RSS_MB}
               -artifact_prefix=${failures}/)
    add_test(NAME fuzz_${target}
             COMMAND fuzz_${target} -max_total_time=${KOLTA_FUZZ_SECONDS} ${limits} ${dirs})
    set_tests_properties(fuzz_${target} PROPERTIES LABELS fuzz)
    add_custom_target(fuzz_long_${target}
        COMMAND fuzz_${target} -max_total_time=600 ${limits} ${dirs}
        DEPENDS fuzz_${target} USES_TERMINAL)
    set_property(GLOBAL APPEND PROPERTY KOLTA_FUZZ_LONG fuzz_long_${target})
    add_dependencies(fuzz-all fuzz_${target})
  endforeach()
endfunction()
